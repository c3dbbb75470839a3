/*
 * Ends the game once the hero touches the door with five orbs. The collision leads to activate(),
 * which sets m_opening and announces the end; from then on step events drive stepOpening(), whose
 * counter times the icons' removal, the door's unload and the game over screen. Without a room the
 * icons are made but listed nowhere.
 */
#include "ExitDoor.h"

#include "EventDeath.h"
#include "EventUnload.h"
#include "GameOver.h"
#include "LogManager.h"
#include "OrbIcon.h"
#include "Room.h"
#include "SaveGame.h"
#include "SharedCounts.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"

namespace {
const int ORBS_NEEDED = 5;
const int ICONS_LEAVE_AT = 5;
const int DOOR_GONE_AT = 110;
}  // namespace

ExitDoor::ExitDoor(vt::Vector position, int index, Room *room)
    : m_animation_counter(0), m_opening(false), m_room(room) {
  showSprite(*this, "exitdoor");
  setType(EXIT_DOOR_TYPE);
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
  for (int i = 0; i < ORBS_NEEDED; i++) {
    // Offsets run from -6 to 6 in steps of 3, centring the row on position. With 3 orbs the first
    // three icons get true; the count is read only here.
    OrbIcon *icon = new OrbIcon(position + vt::Vector(3.0f * i - 6, 0), shared_orb_count >= i + 1);
    m_orb_icons.insert(icon);
    if (m_room != nullptr) m_room->addObject(icon);
  }
  registerInterest(vt::STEP_EVENT);
}

ExitDoor::~ExitDoor() {}

int ExitDoor::eventHandler(const vt::Event *event) {
  if (event->getType() == vt::STEP_EVENT && m_opening) {
    stepOpening();
    return 1;
  }
  if (event->getType() == vt::COLLISION_EVENT && collisionInvolves(event, HERO_TYPE)) {
    activate();
    return 1;
  }
  return 0;
}

void ExitDoor::stepOpening() {
  vt::LogManager::getInstance().writeLog("Starting exit door animation %d\n", m_animation_counter);
  // Counted before the tests, so the first opening step is 1 and each equality below holds once.
  m_animation_counter++;
  if (m_animation_counter == ICONS_LEAVE_AT) {
    for (vt::Object *icon : m_orb_icons) {
      vt::WorldManager::getInstance().markForDelete(icon);
      // This shortens the room's list, not m_orb_icons, so the loop stays valid.
      if (m_room != nullptr) m_room->removeObject(icon);
    }
    showSprite(*this, "animated-exitdoor");
  }
  if (m_animation_counter == DOOR_GONE_AT) {
    broadcast(EventUnload(this));
    new GameOver();
  }
}

void ExitDoor::activate() {
  if (shared_orb_count < ORBS_NEEDED) return;
  m_opening = true;
  // Won: there is nothing left to continue.
  if (SaveGame::inUse()) SaveGame::remove(SaveGame::path());
  broadcast(EventDeath());
}

bool ExitDoor::isOpening() const { return m_opening; }
