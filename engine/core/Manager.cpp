/*
 * Keeps, for one manager, a table of event types with the objects interested in each, and hands
 * events to those objects. The first registration for a type opens a row and the removal of its
 * last object closes it, so the rows below m_event_count are always packed and in use. Delivery
 * goes through two function pointers shared by all managers, which must be set before onEvent()
 * can reach an object. Registration and delivery both ask the virtual isValid(), so a manager that
 * doesn't override it accepts no type.
 */
#include "vantor/core/Manager.h"

#include "vantor/core/LogManager.h"
#include "vantor/core/objectDelivery.h"

namespace vt {

namespace {

ObjectDelivery g_delivery = {nullptr, nullptr};

}  // namespace

void setObjectDelivery(ObjectDelivery delivery) { g_delivery = delivery; }

Manager::Manager() : m_type("Manager"), m_event_count(0), m_is_started(false) {}

Manager::~Manager() { m_is_started = false; }

bool Manager::isValid(std::string) { return false; }

int Manager::startUp() {
  if (m_is_started)
    LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.", m_type.c_str());
  m_is_started = true;
  return 0;
}

void Manager::shutDown() {
  if (!m_is_started)
    LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.", m_type.c_str());
  m_is_started = false;
}

std::string Manager::getType() const { return m_type; }
void Manager::setType(std::string type) { m_type = type; }
bool Manager::isStarted() const { return m_is_started; }

int Manager::registerInterest(Object *object, std::string event_type) {
  if (!isValid(event_type)) {
    LogManager::getInstance().writeLog("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                                       m_type.c_str(), event_type.c_str());
    return -1;
  }
  // A list doesn't look for duplicates: an object registered twice for a type is called twice per
  // event and must be unregistered twice.
  for (int i = 0; i < m_event_count; i++)
    if (m_event_name[i] == event_type) return m_obj_list[i].insert(object);

  if (m_event_count >= MAX_EVENTS) return -1;
  m_event_name[m_event_count] = event_type;
  // Closing a row leaves the old last row's pointers behind. With rows A, B, C, closing A copies B
  // and C down, and row 2 still holds C's objects until this clear.
  m_obj_list[m_event_count].clear();
  // The count grows only after the insert succeeds, so a null object leaves no empty row behind.
  if (m_obj_list[m_event_count].insert(object) != 0) return -1;
  m_event_count++;
  return 0;
}

int Manager::unregisterInterest(Object *object, std::string event_type) {
  int row = 0;
  while (row < m_event_count && m_event_name[row] != event_type) row++;
  if (row == m_event_count) return -1;
  if (m_obj_list[row].remove(object) != 0) return -1;

  if (m_obj_list[row].isEmpty()) {
    for (int j = row; j < m_event_count - 1; j++) {
      m_event_name[j] = m_event_name[j + 1];
      m_obj_list[j] = m_obj_list[j + 1];
    }
    m_event_count--;
  }
  return 0;
}

int Manager::onEvent(const Event *event) {
  const std::string &type = event->getType();
  if (type == UNDEFINED_EVENT) {
    LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.",
                                       m_type.c_str(), type.c_str());
    return 0;
  }
  if (!isValid(type)) {
    LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Error! Event type %s not valid.", m_type.c_str(),
                                       type.c_str());
    return 0;
  }

  int count = 0;
  if (g_delivery.deliver == nullptr) return 0;  // no object was ever made
  for (int i = 0; i < m_event_count; i++) {
    if (m_event_name[i] != type) continue;
    // Walk a copy: handlers may register and unregister while we deliver.
    ObjectList listeners = m_obj_list[i];
    // An object that an earlier handler unregistered is still in this copy, so the active check
    // alone decides whether it gets the event.
    for (Object *object : listeners) {
      if (!g_delivery.is_active(object)) continue;
      g_delivery.deliver(object, event);
      count++;
    }
  }
  return count;
}

}  // namespace vt
