/*
 * Moves a door away from its gap and back as button events with its id arrive. A press shifts it
 * down, a release calls close(), and a latch unloads it. If the gap is blocked, close() takes up
 * step events and is tried again on each one until it succeeds or a new press calls the wait off.
 */
#include "Door.h"

#include "EventButton.h"
#include "EventUnload.h"
#include "LogManager.h"
#include "Monster.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "resources.h"

Door::Door(vt::Vector position, int index, int id, DoorOrientation orientation)
    : m_id(id), m_home(position), m_open(false), m_waiting(false) {
  setIndex(index);
  setType(DOOR_TYPE);
  showSprite(*this, orientation == DOOR_HORIZONTAL ? "door_h" : "door_v");
  setPosition(position);
  registerInterest(BUTTON_EVENT);
}

Door::~Door() {}

int Door::eventHandler(const vt::Event *event) {
  if (event->getType() == vt::STEP_EVENT) {
    if (m_waiting) close();
    return 1;
  }
  if (event->getType() != BUTTON_EVENT) return 0;
  const EventButton *button = static_cast<const EventButton *>(event);
  vt::LogManager &log = vt::LogManager::getInstance();
  log.writeLog("button event");
  log.writeLog("this id: %d", m_id);
  log.writeLog("expected id: %d", button->getId());
  log.writeLog("value: %d", button->getValue());
  // Button events are broadcast to doors of every id, so others are passed over.
  if (button->getId() != m_id) return 0;
  log.writeLog("correct id!");
  switch (button->getValue()) {
    case BUTTON_PRESSED:
      m_open = true;
      stopWaiting();
      // Added to the present position, so a repeated press moves it further: y 20 becomes 120,
      // then 220. Only m_home leads back.
      setPosition(getPosition() + vt::Vector(0, 100));
      break;
    case BUTTON_RELEASED:
      close();
      break;
    case BUTTON_LATCHED:
      broadcast(EventUnload(this));
      break;
    default:
      break;
  }
  return 1;
}

// Closes, unless the hero, a cube or a monster stands where the door comes
// home: then it waits, trying again every step, until the way is clear.
void Door::close() {
  if (blockerAtHome() != nullptr) {
    // close() runs again on each step of the wait, so interest is registered just the first time.
    // m_open stays true meanwhile.
    if (!m_waiting) registerInterest(vt::STEP_EVENT);
    m_waiting = true;
    return;
  }
  stopWaiting();
  m_open = false;
  setPosition(m_home);
}

void Door::stopWaiting() {
  if (m_waiting) unregisterInterest(vt::STEP_EVENT);
  m_waiting = false;
}

vt::Object *Door::blockerAtHome() const {
  // Tested at m_home, since the door itself is elsewhere while open.
  vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(this, m_home);
  for (vt::Object *other : found) {
    if (other == this || other->getSolidness() != vt::HARD) continue;
    // The cast picks out monsters, as the enemy type covers grass too.
    if (other->getType() == HERO_TYPE || other->getType() == CUBE_TYPE || dynamic_cast<Monster *>(other) != nullptr)
      return other;
  }
  return nullptr;
}

bool Door::isWaiting() const { return m_waiting; }
int Door::getId() const { return m_id; }
bool Door::isOpen() const { return m_open; }
