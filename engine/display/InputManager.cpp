#include "InputManager.h"

namespace vt {

InputManager::InputManager() { setType("InputManager"); }

InputManager &InputManager::getInstance() {
  static InputManager input_manager;
  return input_manager;
}

bool InputManager::isValid(std::string event_type) const {
  return event_type == KEYBOARD_EVENT || event_type == MSE_EVENT;
}

int InputManager::startUp() { return Manager::startUp(); }
void InputManager::shutDown() { Manager::shutDown(); }
void InputManager::getInput() {}

}  // namespace vt
