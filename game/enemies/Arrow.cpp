/*
 * Sets up a shot from its velocity and settles what each collision does to it. The constructor
 * turns the velocity into a sprite and a speed and joins the room. The collision handler then lets
 * the arrow fly on, ends it through vanish, or first has usePortal create a successor at the
 * partner portal.
 */
#include "Arrow.h"

#include "EventCollision.h"
#include "LogManager.h"
#include "Portal.h"
#include "Room.h"
#include "WorldManager.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Arrow::Arrow(vt::Vector velocity, vt::Vector position, Room *room) : m_room(room) {
  setPosition(position);
  // The raw velocity is the direction; the speed below scales it per step.
  setDirection(velocity);
  // The comparisons are exact, so callers pass (2, 0), (-2, 0), (0, 1) or (0, -1); a vector that
  // matches no branch gets neither sprite nor speed here.
  if (velocity.getX() == 2) {
    showSprite(*this, "arrow-r");
    setSpeed(0.25f);
  } else if (velocity.getX() == -2) {
    showSprite(*this, "arrow-l");
    setSpeed(0.25f);
  } else if (velocity.getY() == 1) {
    showSprite(*this, "arrow-d");
    setSpeed(0.125f);
  } else if (velocity.getY() == -1) {
    showSprite(*this, "arrow-u");
    setSpeed(0.25f);
  }
  if (m_room != nullptr) m_room->addObject(this);
  setType(ARROW_TYPE);
  setSolidness(vt::SOFT);
  playSound("arrow-shoot");
}

Arrow::~Arrow() {}

int Arrow::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  if (m_gone) return 1;
  // A shot starts only one velocity vector away from its turret's position, so touching a turret
  // must not end it.
  if (collisionInvolves(event, TURRET_TYPE)) return 1;
  if (vt::Object *portal = collisionPartner(event, PORTAL_TYPE)) {
    vt::LogManager::getInstance().writeLog("hitting portal");
    usePortal(static_cast<Portal *>(portal));
    vanish();
    return 1;
  }
  if (collisionInvolves(event, WATER_TYPE) || collisionInvolves(event, FIZZLER_TYPE) || collisionInvolves(event, HERO_TYPE))
    return 0;
  // Another arrow: both are arrows, so the other object's type decides.
  const vt::EventCollision *collision = static_cast<const vt::EventCollision *>(event);
  vt::Object *other = collision->getObject1() == this ? collision->getObject2() : collision->getObject1();
  if (other != nullptr && other->getType() == ARROW_TYPE) return 0;
  vanish();
  return 1;
}

void Arrow::vanish() {
  m_gone = true;
  // The room drops its entry before the object is handed over for deletion.
  if (m_room != nullptr) m_room->removeObject(this);
  vt::WorldManager::getInstance().markForDelete(this);
}

void Arrow::usePortal(Portal *entered) {
  vt::LogManager &log = vt::LogManager::getInstance();
  log.writeLog("arrow using portal");
  Portal *exit = entered->getPartner();
  if (exit == nullptr) return;
  log.writeLog(entered->isBlue() ? "blue" : "red");
  // The arrow velocities a turret shoots, clear of the portal's wall.
  vt::Vector velocity = exit->exitDirection();
  // An exit direction of (1, 0) gives velocity (2, 0), which the constructor matches as "arrow-r",
  // and offset (5, 0).
  velocity.scale(exit->isVertical() ? 1.0f : 2.0f);
  vt::Vector offset = exit->exitDirection();
  offset.scale(exit->isVertical() ? 3.0f : 5.0f);
  new Arrow(velocity, exit->getPosition() + offset, m_room);
  exit->setSolidness(vt::SOFT);
}
