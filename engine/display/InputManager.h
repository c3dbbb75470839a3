#pragma once

#include "Manager.h"

namespace vt {

// Placeholder until window input lands: carries keyboard and mouse interest.
class InputManager : public Manager {
 public:
  static InputManager &getInstance();
  bool isValid(std::string event_type) const override;
  int startUp() override;
  void shutDown() override;
  void getInput();

 private:
  InputManager();
};

}  // namespace vt
