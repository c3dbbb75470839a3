/*
 * Turns engine events into changes of the hero's state and runs his upkeep each step.
 * eventHandler() casts an event by its type string and hands it to the input, room or collision
 * code. step() runs down the countdowns which the input and portal code set and wait on, then
 * moves the hero onto his own spot, so that his overlaps come back through eventHandler() to
 * handleCollision(). openMap() and closeMap() suspend the rest of the world around this: a
 * non-null m_map is the sign that the game stands still.
 */
#include "Hero.h"

#include <set>

#include "Cube.h"
#include "EventCollision.h"
#include "EventDeath.h"
#include "EventDetect.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventUnload.h"
#include "LogManager.h"
#include "Music.h"
#include "Portal.h"
#include "PowerUp.h"
#include "ResourceManager.h"
#include "Reticle.h"
#include "Room.h"
#include "WorldManager.h"
#include "WorldMap.h"
#include "broadcast.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"

namespace {

vt::Box worldBoundary() { return vt::WorldManager::getInstance().getBoundary(); }

}  // namespace

// A countdown of 0 means ready: the first shot has to wait 5 steps, while the sword and the
// portals start without a wait.
Hero::Hero()
    : m_reticle(nullptr),
      m_move_slowdown(1),
      m_move_countdown(1),
      m_fire_slowdown(5),
      m_fire_countdown(5),
      m_portal_slowdown(15),
      m_portal_countdown(0),
      m_sword_slowdown(15),
      m_sword_countdown(0),
      m_has_portal_gun(false),
      m_has_sword(false),
      m_dead(false),
      m_music(nullptr),
      m_blue_portal(nullptr),
      m_red_portal(nullptr),
      m_carried_cube(nullptr),
      m_facing(FACING_UP),
      m_room(nullptr),
      m_start_room(nullptr),
      m_map(nullptr) {
  showSprite(*this, "hero-up");
  registerInterest(vt::KEYBOARD_EVENT);
  registerInterest(vt::STEP_EVENT);
  registerInterest(vt::MSE_EVENT);
  registerInterest(UNLOAD_EVENT);
  registerInterest(DEATH_EVENT);
  setType(HERO_TYPE);
  vt::Box boundary = worldBoundary();
  setPosition(vt::Vector(boundary.getHorizontal() * 0.5f, boundary.getVertical() * 0.5f));
  m_entry = getPosition();
  m_reticle = new Reticle();
  m_music = vt::ResourceManager::getInstance().getMusic("game-music");
  if (m_music != nullptr) m_music->play(true);
}

// The reticle and the map are objects of the world, so they are marked for deletion instead of
// being deleted here. The map exists only while it is open.
Hero::~Hero() {
  vt::WorldManager::getInstance().markForDelete(m_reticle);
  if (m_map != nullptr) vt::WorldManager::getInstance().markForDelete(m_map);
}

int Hero::eventHandler(const vt::Event *event) {
  const std::string type = event->getType();
  if (type == DEATH_EVENT) {
    if (m_music != nullptr) m_music->stop();
    m_dead = true;
    return 0;
  }
  // Once he is dead, keys and clicks fall through to the final return, while steps still arrive
  // and let step() walk him.
  if (type == vt::KEYBOARD_EVENT && !m_dead) {
    handleKeyboard(static_cast<const vt::EventKeyboard *>(event));
    return 1;
  }
  if (type == vt::OUT_EVENT) {
    changeRoom(sideCrossed(vt::getWorldBox(this)));
    return 1;
  }
  if (type == vt::MSE_EVENT && !m_dead) {
    handleMouse(static_cast<const vt::EventMouse *>(event));
    return 1;
  }
  if (type == vt::STEP_EVENT) {
    step();
    return 1;
  }
  if (type == vt::COLLISION_EVENT) {
    handleCollision(event);
    return 1;
  }
  if (type == UNLOAD_EVENT) {
    if (m_room != nullptr) m_room->forget(static_cast<const EventUnload *>(event)->getObject());
    return 1;
  }
  return 0;
}

// usePortal() passes the destination portal as `ignored`, because that portal is normally HARD
// itself and would otherwise block every passage.
vt::Object *Hero::hardAt(const vt::Object *object, vt::Vector where, const vt::Object *ignored) const {
  vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(object, where);
  for (vt::Object *other : found)
    if (other != this && other != ignored && other->getSolidness() == vt::HARD) return other;
  return nullptr;
}

void Hero::step() {
  // With the map open the countdowns stand still too, so a wait resumes where it left off.
  if (m_map != nullptr) return;
  vt::WorldManager &world = vt::WorldManager::getInstance();
  // The same displacement as the W key, and through walk(), so walls and room changes still apply.
  if (m_dead) walk(vt::Vector(0, -0.5f));
  broadcast(EventDetect(this));
  if (m_move_countdown > 0) m_move_countdown--;
  if (m_fire_countdown > 0) m_fire_countdown--;
  // Runs below 0 on purpose. usePortal() sets 15 and makes the destination SOFT; the 15th step
  // reaches 0 and the 16th -1, which makes both portals HARD again and resets the count to 0. At
  // rest this repeats every step, but only while both portals are open.
  m_portal_countdown--;
  if (m_portal_countdown < 0) {
    if (m_blue_portal != nullptr && m_red_portal != nullptr) {
      m_blue_portal->setSolidness(vt::HARD);
      m_red_portal->setSolidness(vt::HARD);
    }
    m_portal_countdown = 0;
  }
  if (m_sword_countdown > 0) m_sword_countdown--;
  // Standing still still reports everything the hero overlaps.
  world.moveObject(this, getPosition());
}

void Hero::handleCollision(const vt::Event *event) {
  if (vt::Object *portal = collisionPartner(event, PORTAL_TYPE)) {
    vt::LogManager::getInstance().writeLog("hitting portal");
    usePortal(static_cast<Portal *>(portal));
  } else if (vt::Object *power_up = collisionPartner(event, POWER_UP_TYPE)) {
    // The report repeats in each step he overlaps the power-up; setting a flag again changes
    // nothing.
    int variant = static_cast<PowerUp *>(power_up)->getVariant();
    if (variant == POWERUP_PORTAL_GUN) m_has_portal_gun = true;
    if (variant == POWERUP_SWORD) m_has_sword = true;
  } else if (vt::Object *cube = collisionPartner(event, CUBE_TYPE)) {
    pickUpCube(static_cast<Cube *>(cube));
  } else if (collisionInvolves(event, FIZZLER_TYPE)) {
    vt::LogManager::getInstance().writeLog("Hitting fizzler wall");
    dropPortals(true);
  }
}

Facing Hero::getFacing() const { return m_facing; }
bool Hero::hasPortalGun() const { return m_has_portal_gun; }
bool Hero::hasSword() const { return m_has_sword; }
bool Hero::isDead() const { return m_dead; }

// Overwrites both flags, so false takes a power-up away.
void Hero::setPowerUps(bool portal_gun, bool sword) {
  m_has_portal_gun = portal_gun;
  m_has_sword = sword;
}

bool Hero::isMapOpen() const { return m_map != nullptr; }

void Hero::openMap() {
  if (m_map != nullptr || m_dead) return;
  vt::WorldManager &world = vt::WorldManager::getInstance();
  // Everything else steps out of play as it stands (monsters mid-charge,
  // arrows and shots in flight, doors, displays) and comes back so.
  vt::ObjectList playing = world.getAllObjects();
  // Objects that were already inactive are not in this list, so closeMap() will not wake them by
  // mistake.
  for (vt::Object *object : playing) {
    if (object == this) continue;
    object->setActive(false);
    m_frozen.insert(object);
  }
  setVisible(false);
  // Created after the loop, so the map itself stays active.
  m_map = new WorldMap(m_room);
}

void Hero::closeMap() {
  if (m_map == nullptr) return;
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.markForDelete(m_map);
  // Cleared at once, so step() and the keys work again even before the world has deleted the map.
  m_map = nullptr;
  // Only what is still in the world: an object already marked for deletion
  // in the frame the map opened is gone by now.
  std::set<vt::Object *> still_there;
  // The argument includes inactive objects; without it the frozen ones would all seem gone and
  // would never be woken.
  vt::ObjectList all = world.getAllObjects(true);
  for (vt::Object *object : all) still_there.insert(object);
  for (vt::Object *object : m_frozen)
    if (still_there.count(object) != 0) object->setActive(true);
  m_frozen.clear();
  setVisible(true);
}
