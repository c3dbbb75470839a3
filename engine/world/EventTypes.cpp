/*
 * Finds the manager an object must register with for an event type. Object calls this both to
 * register and to unregister, so a type's answer must not change in between.
 */
#include "EventTypes.h"

#include "GameManager.h"
#include "InputManager.h"
#include "NetworkManager.h"
#include "WorldManager.h"

namespace vt {

namespace {

Manager &gameManager() { return GameManager::getInstance(); }
Manager &inputManager() { return InputManager::getInstance(); }
Manager &networkManager() { return NetworkManager::getInstance(); }

// The engine event types that a manager other than the world raises.
const struct {
  const std::string &type;
  // A function rather than a reference, so that building the table creates no manager;
  // getInstance() runs only on a match.
  Manager &(*manager)();
} RAISED_BY[] = {
    {STEP_EVENT, gameManager},
    {KEYBOARD_EVENT, inputManager},
    {MSE_EVENT, inputManager},
    {NETWORK_EVENT, networkManager},
    {KEYBOARD_NETWORK_EVENT, networkManager},
    {MOUSE_NETWORK_EVENT, networkManager},
    {CUSTOM_NETWORK_EVENT, networkManager},
};

}  // namespace

Manager &managerFor(const std::string &event_type) {
  for (const auto &entry : RAISED_BY)
    if (entry.type == event_type) return entry.manager();
  // Types without a row land here, such as "vt-view", "vt-collision" and a game's own words.
  return WorldManager::getInstance();
}

}  // namespace vt
