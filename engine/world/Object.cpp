#include "Object.h"

#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "WorldManager.h"

namespace vt {

namespace {

int g_next_id = 1;

// The manager that raises each event type; game types go to the world.
Manager &managerFor(const std::string &event_type) {
  if (event_type == KEYBOARD_EVENT || event_type == MSE_EVENT) return InputManager::getInstance();
  if (event_type == STEP_EVENT) return GameManager::getInstance();
  if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT || event_type == MOUSE_NETWORK_EVENT ||
      event_type == CUSTOM_NETWORK_EVENT)
    return NetworkManager::getInstance();
  return WorldManager::getInstance();
}

}  // namespace

Object::Object() : m_id(g_next_id++), m_type("(Undefined)"), m_is_active(true), m_event_count(0) {
  WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
  for (int i = m_event_count - 1; i >= 0; i--) {
    std::string name = m_event_name[i];
    unregisterInterest(name);
  }
  WorldManager::getInstance().removeObject(this);
}

int Object::eventHandler(const Event *) { return 0; }

int Object::getId() const { return m_id; }
std::string Object::getType() const { return m_type; }
void Object::setType(std::string type) { m_type = type; }
bool Object::isActive() const { return m_is_active; }

int Object::setActive(bool active) {
  m_is_active = active;
  return 0;
}

int Object::registerInterest(std::string event_type) {
  if (m_event_count == MAX_OBJ_EVENTS) {
    LogManager::getInstance().writeLog("Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
                                       MAX_OBJ_EVENTS, event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) == -1) return -1;
  m_event_name[m_event_count++] = event_type;
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  int i = 0;
  while (i < m_event_count && m_event_name[i] != event_type) i++;
  if (i == m_event_count) {
    LogManager::getInstance().writeLog("Object::unregisterInterest(): event '%s' not previously registered",
                                       event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).unregisterInterest(this, event_type) == -1) return -1;
  for (int j = i; j < m_event_count - 1; j++) m_event_name[j] = m_event_name[j + 1];
  m_event_count--;
  return 0;
}

}  // namespace vt
