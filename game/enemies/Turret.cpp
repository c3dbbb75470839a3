/*
 * Shoots an arrow when a detection finds the hero roughly in line with it. Step events run down
 * m_shot_countdown, and detections are ignored until it reaches zero, so shots are at least 45
 * steps apart. The new arrow joins the room by itself.
 */
#include "Turret.h"

#include "Arrow.h"
#include "EventDetect.h"
#include "LogManager.h"
#include "objectTypes.h"
#include "resources.h"

Turret::Turret(vt::Vector position, Room *room)
    : m_room(room), m_shot_countdown(0), m_shot_slowdown(45) {
  setType(TURRET_TYPE);
  showSprite(*this, "turret");
  setSolidness(vt::HARD);
  setPosition(position);
  registerInterest(DETECT_EVENT);
  registerInterest(vt::STEP_EVENT);
}

Turret::~Turret() {}

int Turret::eventHandler(const vt::Event *event) {
  if (event->getType() == vt::STEP_EVENT) {
    if (m_shot_countdown > 0) m_shot_countdown--;
    return 0;
  }
  if (event->getType() != DETECT_EVENT || m_shot_countdown != 0) return 0;
  vt::LogManager::getInstance().writeLog("in detect for turret");
  // The hero is named afresh by every detection: a pointer kept from an
  // earlier one could outlive the object it names.
  const vt::Object *target = static_cast<const EventDetect *>(event)->getObject();
  if (target == nullptr) return 1;
  int tx = static_cast<int>(getPosition().getX());
  int ty = static_cast<int>(getPosition().getY());
  int hx = static_cast<int>(target->getPosition().getX());
  int hy = static_cast<int>(target->getPosition().getY());
  vt::Vector velocity;
  // A turret at (10, 10) and a hero at (40, 12) pass 6 < 12 < 14, giving (2, 0), a vector Arrow's
  // constructor matches exactly; the arrow starts at (12, 10).
  if (hx > tx && ty - 4 < hy && hy < ty + 4)
    velocity = vt::Vector(2, 0);
  else if (hx < tx && ty - 4 < hy && hy < ty + 2)
    velocity = vt::Vector(-2, 0);
  else if (hy > ty && tx - 5 < hx && hx < tx + 5)
    velocity = vt::Vector(0, 1);
  else if (hy < ty && tx - 5 < hx && hx < tx + 5)
    velocity = vt::Vector(0, -1);
  else
    return 1;
  new Arrow(velocity, getPosition() + velocity, m_room);
  // Set only after a shot, so a detection out of line costs no waiting time.
  m_shot_countdown = m_shot_slowdown;
  return 1;
}
