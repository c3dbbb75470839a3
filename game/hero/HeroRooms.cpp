// The hero between rooms: walking through an opening, arriving, returning to the start.
#include "Hero.h"

#include "LogManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "WorldManager.h"
#include "geometry.h"
#include "objectTypes.h"

namespace {

vt::Box worldBoundary() { return vt::WorldManager::getInstance().getBoundary(); }

}  // namespace

void Hero::walk(vt::Vector displacement) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  vt::Vector from = getPosition();
  vt::Vector to = from + displacement;
  RoomSide side = sideCrossed(vt::getWorldBox(this, to));
  if (side == NO_SIDE) {
    world.moveObject(this, to);
    return;
  }
  // The hero's box reaches past the room's walls: it can only be in one of
  // the wall's openings, and it passes to the neighbour or stays where it is.
  if (m_room == nullptr || m_room->getNeighbour(side) == nullptr) return;
  if (world.moveObject(this, to) != 0) return;
  if (!changeRoom(side)) setPosition(from);
}

void Hero::unloadRoom() {
  if (m_room != nullptr) discard(m_room);
}

void Hero::discard(Room *room) {
  vt::ObjectList left_behind = room->getObjects();
  vt::WorldManager::getInstance().markForDelete(left_behind);
  // Until the world deletes them at the end of the frame they would still
  // collide and act: a key of the room left behind, touched where the hero
  // arrives, would be forgotten in the next room's records. Inactive, they
  // are gone for everything but their deletion.
  setActive(left_behind, false);
  room->clearObjects();
}

void Hero::setActive(vt::ObjectList objects, bool active) {
  for (vt::Object *object : objects) object->setActive(active);
}

void Hero::returnToStartRoom() {
  unloadRoom();
  dropPortals(true);
  m_carried_cube = nullptr;
  m_room = m_start_room;
  RoomGraph::getInstance().markSeen(m_room);
  if (m_room != nullptr) m_room->load();
  setPosition(vt::Vector(10, worldBoundary().getVertical() * 0.5f + 2));
  m_entry = getPosition();
}

bool Hero::changeRoom(RoomSide side) {
  Room *next = m_room != nullptr ? m_room->getNeighbour(side) : nullptr;
  if (next == nullptr) return false;
  vt::Vector arrival = arrivalThrough(side, getPosition());
  // The old room steps out of play but is only deleted once the hero is known
  // to arrive on free floor; otherwise it comes back as it was. (A room may be
  // its own neighbour: its list is emptied before it loads again.)
  vt::ObjectList left_behind = m_room->getObjects();
  setActive(left_behind, false);
  m_room->clearObjects();
  next->load();
  if (arrivalBlocked(next, arrival)) {
    vt::LogManager::getInstance().writeLog("Hero::changeRoom(): Warning! Arrival at (%g, %g) blocked, staying.",
                                           arrival.getX(), arrival.getY());
    discard(next);
    setActive(left_behind, true);
    for (vt::Object *object : left_behind) m_room->addObject(object);
    return false;
  }
  vt::WorldManager::getInstance().markForDelete(left_behind);
  dropPortals(false);
  m_carried_cube = nullptr;
  m_room = next;
  RoomGraph::getInstance().markSeen(m_room);
  setPosition(arrival);
  m_entry = arrival;
  return true;
}

bool Hero::arrivalBlocked(const Room *next, vt::Vector arrival) const {
  vt::Box hero = vt::getWorldBox(this, arrival);
  vt::ObjectList room_objects = next->getObjects();
  for (vt::Object *other : room_objects) {
    // A cube the hero arrives on is simply picked up by its next step.
    if (other->getSolidness() == vt::HARD && other->getType() != CUBE_TYPE &&
        vt::boxIntersectsBox(hero, vt::getWorldBox(other)))
      return true;
  }
  return false;
}

Room *Hero::getRoom() const { return m_room; }
void Hero::setRoom(Room *room) {
  m_room = room;
  RoomGraph::getInstance().markSeen(room);
}
Room *Hero::getStartRoom() const { return m_start_room; }
void Hero::setStartRoom(Room *room) { m_start_room = room; }
vt::Vector Hero::getEntry() const { return m_entry; }
void Hero::setEntry(vt::Vector where) { m_entry = where; }
