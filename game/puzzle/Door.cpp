#include "Door.h"

#include "EventButton.h"
#include "EventUnload.h"
#include "LogManager.h"
#include "broadcast.h"
#include "resources.h"

Door::Door(vt::Vector position, int index, int id, DoorOrientation orientation) : m_id(id), m_home(position), m_open(false) {
  setIndex(index);
  setType("Door");
  showSprite(*this, orientation == DOOR_HORIZONTAL ? "door_h" : "door_v");
  setPosition(position);
  registerInterest(BUTTON_EVENT);
}

Door::~Door() {}

int Door::eventHandler(const vt::Event *event) {
  if (event->getType() != BUTTON_EVENT) return 0;
  const EventButton *button = static_cast<const EventButton *>(event);
  vt::LogManager &log = vt::LogManager::getInstance();
  log.writeLog("button event");
  log.writeLog("this id: %d", m_id);
  log.writeLog("expected id: %d", button->getId());
  log.writeLog("value: %d", button->getValue());
  if (button->getId() != m_id) return 0;
  log.writeLog("correct id!");
  switch (button->getValue()) {
    case BUTTON_PRESSED:
      m_open = true;
      setPosition(getPosition() + vt::Vector(0, 100));
      break;
    case BUTTON_RELEASED:
      m_open = false;
      setPosition(m_home);
      break;
    case BUTTON_LATCHED:
      broadcast(EventUnload(this));
      break;
    default:
      break;
  }
  return 1;
}

int Door::getId() const { return m_id; }
bool Door::isOpen() const { return m_open; }
