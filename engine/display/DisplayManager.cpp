#include "DisplayManager.h"

#include "Config.h"

namespace vt {

DisplayManager::DisplayManager() { setType("DisplayManager"); }

DisplayManager &DisplayManager::getInstance() {
  static DisplayManager display_manager;
  return display_manager;
}

int DisplayManager::startUp() { return Manager::startUp(); }
void DisplayManager::shutDown() { Manager::shutDown(); }

int DisplayManager::getHorizontal() const { return Config::getInstance().getWindowHorizontalChars(); }
int DisplayManager::getVertical() const { return Config::getInstance().getWindowVerticalChars(); }
int DisplayManager::swapBuffers() { return 0; }

}  // namespace vt
