#include "Bullet.h"

#include "Hero.h"
#include "Item.h"
#include "LogManager.h"
#include "Portal.h"
#include "Wall.h"
#include "WorldManager.h"
#include "collision.h"
#include "resources.h"

Bullet::Bullet(Hero *hero, bool blue) : m_blue(blue), m_hero(hero) {
  setSolidness(vt::SOFT);
  showSprite(*this, blue ? "bullet" : "red-bullet");
  setType("Bullet");
  setPosition(hero->getPosition() + vt::Vector(3, 0));
}

Bullet::~Bullet() {}

int Bullet::eventHandler(const vt::Event *event) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  if (event->getType() == vt::OUT_EVENT) {
    world.markForDelete(this);
    return 1;
  }
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  if (vt::Object *wall = collisionPartner(event, "Wall")) {
    if (static_cast<Wall *>(wall)->isPortalable()) makePortal(wall);
    world.markForDelete(this);
  } else if (collisionInvolves(event, "Door") || collisionInvolves(event, "Fizzler")) {
    world.markForDelete(this);
  }
  return 1;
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
  m_hero->openPortal(at + offset, m_blue, side);
}
