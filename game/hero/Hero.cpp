#include "Hero.h"

#include "Bullet.h"
#include "Cube.h"
#include "EventCollision.h"
#include "EventDeath.h"
#include "EventDetect.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventUnload.h"
#include "GameManager.h"
#include "Item.h"
#include "LogManager.h"
#include "Music.h"
#include "Portal.h"
#include "PowerUp.h"
#include "ResourceManager.h"
#include "Reticle.h"
#include "Room.h"
#include "Sword.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "collision.h"
#include "geometry.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

namespace {

vt::Box worldBoundary() { return vt::WorldManager::getInstance().getBoundary(); }

}  // namespace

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
      m_start_room(nullptr) {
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

Hero::~Hero() { vt::WorldManager::getInstance().markForDelete(m_reticle); }

int Hero::eventHandler(const vt::Event *event) {
  const std::string type = event->getType();
  if (type == DEATH_EVENT) {
    if (m_music != nullptr) m_music->stop();
    m_dead = true;
    return 0;
  }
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

void Hero::handleKeyboard(const vt::EventKeyboard *event) {
  vt::Vector displacement;
  if (event->getKeyboardAction() == vt::KEY_DOWN) {
    switch (event->getKey()) {
      case vt::W:
        displacement = vt::Vector(0, -0.5f);
        m_facing = FACING_UP;
        showSprite(*this, "hero-up");
        break;
      case vt::S:
        displacement = vt::Vector(0, 0.5f);
        m_facing = FACING_DOWN;
        showSprite(*this, "hero-down");
        break;
      case vt::A:
        displacement = vt::Vector(-1, 0);
        m_facing = FACING_LEFT;
        showSprite(*this, "hero-left");
        break;
      case vt::D:
        displacement = vt::Vector(1, 0);
        m_facing = FACING_RIGHT;
        showSprite(*this, "hero-right");
        break;
      default:
        break;
    }
  }
  // One move per frame, made by the first key held down in it (a held key
  // that is not a movement key moves the hero nowhere). Presses and releases
  // neither move the hero nor use the frame's move up: a key tapped within a
  // frame comes as pressed, released and held, and the held report must still
  // take its step.
  if (event->getKeyboardAction() == vt::KEY_DOWN && m_move_countdown < 1) {
    m_move_countdown = m_move_slowdown;
    walk(displacement);
  }

  switch (event->getKey()) {
    case vt::ESCAPE:
      if (event->getKeyboardAction() == vt::KEY_PRESSED) vt::GameManager::getInstance().setGameOver(true);
      break;
    case vt::U:
      returnToStartRoom();
      break;
    case vt::SPACE:
      if (event->getKeyboardAction() != vt::KEY_PRESSED) break;
      if (m_carried_cube != nullptr) {
        putCubeDown();
      } else if (m_sword_countdown == 0 && m_has_sword) {
        m_sword_countdown = m_sword_slowdown;
        new Sword(this, m_facing);
      }
      break;
    default:
      break;
  }
}

void Hero::putCubeDown() {
  vt::Vector offset;
  switch (m_facing) {
    case FACING_LEFT:
      offset = vt::Vector(-4, 0);
      break;
    case FACING_RIGHT:
      offset = vt::Vector(4, 0);
      break;
    case FACING_UP:
      offset = vt::Vector(0, -2.5f);
      break;
    default:
      offset = vt::Vector(0, 2.5f);
      break;
  }
  Cube *cube = m_carried_cube;
  vt::Vector spot = getPosition() + offset;
  // Inside something hard, or beyond the walls, the cube could never be
  // reached again: the hero keeps it.
  if (sideCrossed(vt::getWorldBox(cube, spot)) != NO_SIDE || hardAt(cube, spot, nullptr) != nullptr) {
    playSound("blocked");
    return;
  }
  cube->setCarrier(nullptr);
  cube->setPosition(spot);
  cube->setSolidness(vt::HARD);
  if (m_room != nullptr) m_room->moveItemRecord(cube->getIndex(), cube->getPosition());
  m_carried_cube = nullptr;
}

vt::Object *Hero::hardAt(const vt::Object *object, vt::Vector where, const vt::Object *ignored) const {
  vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(object, where);
  for (vt::Object *other : found)
    if (other != this && other != ignored && other->getSolidness() == vt::HARD) return other;
  return nullptr;
}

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

void Hero::dropPortals(bool red_first) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  Portal *first = red_first ? m_red_portal : m_blue_portal;
  Portal *second = red_first ? m_blue_portal : m_red_portal;
  if (first != nullptr) world.markForDelete(first);
  if (second != nullptr) world.markForDelete(second);
  m_blue_portal = nullptr;
  m_red_portal = nullptr;
}

void Hero::returnToStartRoom() {
  unloadRoom();
  dropPortals(true);
  m_carried_cube = nullptr;
  m_room = m_start_room;
  if (m_room != nullptr) m_room->load();
  setPosition(vt::Vector(10, worldBoundary().getVertical() * 0.5f + 2));
  m_entry = getPosition();
}

void Hero::handleMouse(const vt::EventMouse *event) {
  if (event->getMouseAction() != vt::CLICKED) return;
  if (event->getMouseButton() == vt::LEFT)
    fire(event->getMousePosition(), true);
  else if (event->getMouseButton() == vt::RIGHT)
    fire(event->getMousePosition(), false);
}

void Hero::fire(vt::Vector target, bool blue) {
  if (m_fire_countdown > 0 || !m_has_portal_gun) return;
  m_fire_countdown = m_fire_slowdown;
  vt::Vector direction = target - getPosition();
  direction.normalize();
  direction.scale(2);
  Bullet *bullet = new Bullet(this, blue);
  bullet->setVelocity(direction);
  playSound("blue-portal-shoot");
}

void Hero::step() {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  if (m_dead) walk(vt::Vector(0, -0.5f));
  broadcast(EventDetect(this));
  if (m_move_countdown > 0) m_move_countdown--;
  if (m_fire_countdown > 0) m_fire_countdown--;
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

void Hero::handleCollision(const vt::Event *event) {
  if (vt::Object *portal = collisionPartner(event, PORTAL_TYPE)) {
    vt::LogManager::getInstance().writeLog("hitting portal");
    usePortal(static_cast<Portal *>(portal));
  } else if (vt::Object *power_up = collisionPartner(event, POWER_UP_TYPE)) {
    int variant = static_cast<PowerUp *>(power_up)->getVariant();
    if (variant == POWERUP_PORTAL_GUN) m_has_portal_gun = true;
    if (variant == POWERUP_SWORD) m_has_sword = true;
  } else if (vt::Object *cube = collisionPartner(event, CUBE_TYPE)) {
    // One cube at a time: with one in hand, another lies HARD in the way.
    if (m_carried_cube != nullptr) return;
    m_carried_cube = static_cast<Cube *>(cube);
    m_carried_cube->setCarrier(this);
    m_carried_cube->setSolidness(vt::SPECTRAL);
  } else if (collisionInvolves(event, FIZZLER_TYPE)) {
    vt::LogManager::getInstance().writeLog("Hitting fizzler wall");
    dropPortals(true);
  }
}

void Hero::usePortal(Portal *entered) {
  vt::LogManager &log = vt::LogManager::getInstance();
  log.writeLog("using portal");
  if (m_portal_countdown > 0) return;
  m_portal_countdown = m_portal_slowdown;
  Portal *destination = entered->isBlue() ? m_red_portal : m_blue_portal;
  if (destination == nullptr || !destination->isUsable()) return;
  // Something hard stands on the other portal (a monster, a cube): the hero
  // would land inside it, so it does not go.
  if (hardAt(this, destination->getPosition(), destination) != nullptr) return;
  // Portals open only inside a room; should one ever stand beyond its walls,
  // the hero stays where he is rather than stand where no key moves him.
  if (sideCrossed(vt::getWorldBox(this, destination->getPosition())) != NO_SIDE) return;
  log.writeLog(entered->isBlue() ? "blue" : "red");
  setPosition(destination->getPosition());
  destination->setSolidness(vt::SOFT);
}

Room *Hero::getRoom() const { return m_room; }
void Hero::setRoom(Room *room) { m_room = room; }
Room *Hero::getStartRoom() const { return m_start_room; }
void Hero::setStartRoom(Room *room) { m_start_room = room; }
Portal *Hero::getPortal(bool blue) const { return blue ? m_blue_portal : m_red_portal; }
Portal *Hero::openPortal(vt::Vector where, bool blue, int side) {
  Portal *&mine = blue ? m_blue_portal : m_red_portal;
  Portal *other = blue ? m_red_portal : m_blue_portal;
  mine = new Portal(where, mine, blue, side);
  mine->setPartner(other);
  if (other != nullptr) other->setPartner(mine);
  return mine;
}
vt::Vector Hero::getEntry() const { return m_entry; }
void Hero::setEntry(vt::Vector where) { m_entry = where; }
Cube *Hero::getCarriedCube() const { return m_carried_cube; }
Facing Hero::getFacing() const { return m_facing; }
bool Hero::hasPortalGun() const { return m_has_portal_gun; }
bool Hero::hasSword() const { return m_has_sword; }
bool Hero::isDead() const { return m_dead; }
void Hero::setPowerUps(bool portal_gun, bool sword) {
  m_has_portal_gun = portal_gun;
  m_has_sword = sword;
}
