#include "Bullet.h"

#include "Grass.h"
#include "Hero.h"
#include "Item.h"
#include "LogManager.h"
#include "Portal.h"
#include "Room.h"
#include "Wall.h"
#include "WorldManager.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"

Bullet::Bullet(Hero *hero, bool blue) : m_blue(blue), m_spent(false), m_hero(hero) {
  setSolidness(vt::SOFT);
  showSprite(*this, blue ? "bullet" : "red-bullet");
  setType(BULLET_TYPE);
  // From the hero itself, whichever way it flies: a shot that started beside
  // the hero would start beyond a door, grass or the room's wall he stands at.
  setPosition(hero->getPosition());
}

Bullet::~Bullet() {}

int Bullet::eventHandler(const vt::Event *event) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  if (event->getType() == vt::OUT_EVENT) {
    world.markForDelete(this);
    return 1;
  }
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  // A move that meets two pieces at once reports both: the first one ends
  // the shot, and the second must not open a portal behind it.
  if (m_spent) return 1;
  if (vt::Object *wall = collisionPartner(event, WALL_TYPE)) {
    m_spent = true;
    if (static_cast<Wall *>(wall)->isPortalable()) makePortal(wall);
    world.markForDelete(this);
  } else if (stopsShots(event)) {
    m_spent = true;
    world.markForDelete(this);
  }
  return 1;
}

// A shot stops where the hero would: at every kind of door, the exit door
// and grass, and at fizzlers, which eat it. It flies over water (a window),
// over the floor's pieces and past monsters, turrets and arrows.
bool Bullet::stopsShots(const vt::Event *event) {
  for (ObjectType type : {DOOR_TYPE, LOCKED_DOOR_TYPE, EXIT_DOOR_TYPE, FIZZLER_TYPE})
    if (collisionInvolves(event, type)) return true;
  vt::Object *enemy = collisionPartner(event, ENEMY_TYPE);
  return enemy != nullptr && dynamic_cast<Grass *>(enemy) != nullptr;
}

void Bullet::makePortal(vt::Object *wall_object) {
  vt::LogManager::getInstance().writeLog("Hit portal surface!");
  Wall *wall = static_cast<Wall *>(wall_object);
  // Collisions are reported before the move, so this is where the shot came from.
  vt::Vector shot = getPosition();
  vt::Vector at = wall->getPosition();
  int side;
  vt::Vector offset;
  if (wall->getKind() == WALL_HORIZONTAL) {
    bool from_below = shot.getY() > at.getY();
    side = from_below ? PORTAL_BELOW : PORTAL_ABOVE;
    offset = vt::Vector(0, from_below ? 2.0f : -2.0f);
  } else if (wall->getKind() == WALL_VERTICAL) {
    bool from_right = shot.getX() > at.getX();
    side = from_right ? PORTAL_RIGHT : PORTAL_LEFT;
    offset = vt::Vector(from_right ? 4.0f : -4.0f, 0);
  } else {
    return;
  }
  // A portal opens only inside the room: never on the outer face of its
  // ring of walls, where the hero coming through would stand beyond them.
  vt::Box portal = vt::getWorldBox(this, at + offset);
  if (sideCrossed(portal) != NO_SIDE) {
    vt::LogManager::getInstance().writeLog("Bullet::makePortal(): no portal beyond the room's walls at (%g, %g).",
                                           at.getX() + offset.getX(), at.getY() + offset.getY());
    return;
  }
  m_hero->openPortal(at + offset, m_blue, side);
}
