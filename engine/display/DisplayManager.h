#pragma once

#include "Manager.h"

namespace vt {

// Placeholder until the window lands: reports the configured size in cells.
class DisplayManager : public Manager {
 public:
  static DisplayManager &getInstance();
  int startUp() override;
  void shutDown() override;

  int getHorizontal() const;
  int getVertical() const;
  int swapBuffers();

 private:
  DisplayManager();
};

}  // namespace vt
