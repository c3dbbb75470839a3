#include "NetworkManager.h"

namespace vt {

NetworkManager::NetworkManager() { setType("NetworkManager"); }

NetworkManager &NetworkManager::getInstance() {
  static NetworkManager network_manager;
  return network_manager;
}

bool NetworkManager::isValid(std::string event_type) const {
  return event_type == NETWORK_EVENT || event_type == CUSTOM_NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT ||
         event_type == MOUSE_NETWORK_EVENT;
}

int NetworkManager::startUp() { return Manager::startUp(); }
void NetworkManager::shutDown() { Manager::shutDown(); }
bool NetworkManager::isServer() const { return false; }
int NetworkManager::accept() { return 0; }
int NetworkManager::getNumConnections() const { return 0; }
int NetworkManager::genDataEvents(int) { return 0; }

}  // namespace vt
