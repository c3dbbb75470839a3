#include "WorldManager.h"

#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"

namespace vt {

WorldManager::WorldManager() { setType("WorldManager"); }

WorldManager &WorldManager::getInstance() {
  static WorldManager world_manager;
  return world_manager;
}

bool WorldManager::isValid(std::string event_type) const {
  LogManager &log = LogManager::getInstance();
  if (event_type == KEYBOARD_EVENT || event_type == MSE_EVENT || event_type == STEP_EVENT) {
    log.writeLog("WorldManager::isValid(): WorldManager does not handle %s", event_type.c_str());
    return false;
  }
  if (event_type == OUT_EVENT || event_type == COLLISION_EVENT) {
    log.writeLog("WorldManager::isValid(): Event %s handled automatically.", event_type.c_str());
    return false;
  }
  return true;
}

int WorldManager::startUp() {
  m_boundary = Box();
  m_view = Box();
  m_view_slack = Vector();
  return Manager::startUp();
}

void WorldManager::shutDown() {
  Manager::shutDown();
  ObjectList all = m_objects;
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) delete li.currentObject();
}

int WorldManager::insertObject(Object *object) {
  if (!isStarted()) return -1;
  return m_objects.insert(object);
}

int WorldManager::removeObject(Object *object) { return m_objects.remove(object); }
void WorldManager::update() {}
void WorldManager::draw() {}

Box WorldManager::getBoundary() const { return m_boundary; }
void WorldManager::setBoundary(Box boundary) { m_boundary = boundary; }
Box WorldManager::getView() const { return m_view; }
void WorldManager::setView(Box view) { m_view = view; }
void WorldManager::setViewSlack(Vector slack) { m_view_slack = slack; }
Vector WorldManager::getViewSlack() const { return m_view_slack; }

}  // namespace vt
