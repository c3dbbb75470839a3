#pragma once

#include "Manager.h"

namespace vt {

// Placeholder until path finding lands.
class PathManager : public Manager {
 public:
  static PathManager &getInstance();
  int startUp() override;
  void shutDown() override;
  void cycle(int budget_ms);

 private:
  PathManager();
};

}  // namespace vt
