#include "ResourceManager.h"

namespace vt {

ResourceManager::ResourceManager() { setType("ResourceManager"); }

ResourceManager &ResourceManager::getInstance() {
  static ResourceManager resource_manager;
  return resource_manager;
}

int ResourceManager::startUp() { return Manager::startUp(); }
void ResourceManager::shutDown() { Manager::shutDown(); }

}  // namespace vt
