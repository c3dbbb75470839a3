#include "PathManager.h"

namespace vt {

PathManager::PathManager() { setType("PathManager"); }

PathManager &PathManager::getInstance() {
  static PathManager path_manager;
  return path_manager;
}

int PathManager::startUp() { return Manager::startUp(); }
void PathManager::shutDown() { Manager::shutDown(); }
void PathManager::cycle(int) {}
int PathManager::removeJob(PathFind *) { return 0; }

}  // namespace vt
