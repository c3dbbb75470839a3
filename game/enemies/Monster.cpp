/*
 * Alternates between waiting and charging, with m_charging deciding which events count. While it
 * waits, detections run down m_wait and then pick a direction from the hero's position. While it
 * charges, a collision stops it, is ignored or sends it through a portal. stopCharge returns it to
 * waiting, and other events go to Enemy::eventHandler until m_gone is set.
 */
#include "Monster.h"

#include "EventDetect.h"
#include "Portal.h"
#include "Room.h"
#include "WorldManager.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"

Monster::Monster(vt::Vector position, vt::Vector velocity, int index, Room *room)
    : m_room(room),
      m_charging(velocity.getX() != 0 && velocity.getY() != 0),
      m_wait(20),
      m_wait_slowdown(20),
      m_gone(false) {
  showSprite(*this, "monster");
  setPosition(position);
  setIndex(index);
  setVelocity(velocity);
  registerInterest(DETECT_EVENT);
}

Monster::~Monster() {}

int Monster::eventHandler(const vt::Event *event) {
  if (m_gone) return 1;
  if (event->getType() == DETECT_EVENT && !m_charging) return handleDetect(event);
  if (event->getType() == vt::COLLISION_EVENT && m_charging) return handleChargingCollision(event);
  return Enemy::eventHandler(event);
}

int Monster::handleDetect(const vt::Event *event) {
  // The wait is counted in detections, not steps: after 20 are used up, the next one can start a
  // charge.
  if (m_wait > 0) {
    m_wait--;
    return 1;
  }
  // The hero is named afresh by every detection: a pointer kept from an
  // earlier one could outlive the object it names.
  const vt::Object *target = static_cast<const EventDetect *>(event)->getObject();
  if (target == nullptr) return 1;
  int mx = static_cast<int>(getPosition().getX());
  int my = static_cast<int>(getPosition().getY());
  int hx = static_cast<int>(target->getPosition().getX());
  int hy = static_cast<int>(target->getPosition().getY());
  vt::Vector velocity;
  bool chosen = true;
  // Rows are tried before columns, with strict bounds. A monster at (10, 10) charges right at a
  // hero at (30, 11), since 8 < 11 < 12. A hero at (12, 14) fails that row test but passes 7 < 12
  // < 13, so the monster charges down.
  if (hx > mx && my - 2 < hy && hy < my + 2)
    velocity = vt::Vector(1.5f, 0);
  else if (hx < mx && my - 2 < hy && hy < my + 2)
    velocity = vt::Vector(-1.5f, 0);
  else if (hy > my && mx - 3 < hx && hx < mx + 3)
    velocity = vt::Vector(0, 0.75f);
  else if (hy < my && mx - 3 < hx && hx < mx + 3)
    velocity = vt::Vector(0, -0.75f);
  else
    chosen = false;
  if (chosen) {
    setVelocity(velocity);
    m_charging = true;
  }
  return 1;
}

int Monster::handleChargingCollision(const vt::Event *event) {
  if (collisionInvolves(event, SWORD_TYPE)) {
    // A sword touch while the countdown is running does not restart it, though the charge stops
    // either way.
    if (getHitCountdown() == 0) startHitCountdown();
    stopCharge();
    return 1;
  }
  if (vt::Object *portal = collisionPartner(event, PORTAL_TYPE)) {
    usePortal(static_cast<Portal *>(portal));
    m_gone = true;
    if (m_room != nullptr) m_room->removeObject(this);
    vt::WorldManager::getInstance().markForDelete(this);
    return 1;
  }
  if (collisionInvolves(event, BUTTON_TYPE) || collisionInvolves(event, FIZZLER_TYPE)) return 1;
  stopCharge();
  return 1;
}

void Monster::stopCharge() {
  m_wait = m_wait_slowdown;
  m_charging = false;
  setVelocity(vt::Vector(0, 0));
}

void Monster::usePortal(Portal *entered) {
  Portal *exit = entered->getPartner();
  if (exit == nullptr) return;
  // Monsters leave a portal at charging speed, clear of its wall.
  vt::Vector velocity = exit->exitDirection();
  velocity.scale(exit->isVertical() ? 0.75f : 1.5f);
  vt::Vector offset = exit->exitDirection();
  offset.scale(exit->isVertical() ? 3.0f : 5.0f);
  Monster *emerged = new Monster(exit->getPosition() + offset, velocity, getIndex(), m_room);
  exit->setSolidness(vt::SOFT);
  if (m_room != nullptr) {
    // Unlike Arrow's, the Monster constructor does not add the object to its room, so the swap is
    // made here.
    m_room->removeObject(this);
    m_room->addObject(emerged);
  }
}

bool Monster::isCharging() const { return m_charging; }
