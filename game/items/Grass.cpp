/*
 * Unloads itself when a sword strikes it, and leaves everything but collisions to Enemy.
 */
#include "Grass.h"

#include "EventUnload.h"
#include "broadcast.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Grass::Grass(vt::Vector position, int index) {
  showSprite(*this, "breakable");
  setPosition(position);
  setIndex(index);
}

int Grass::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::COLLISION_EVENT) return Enemy::eventHandler(event);
  // While the hit countdown runs a stroke does nothing, yet the collision still counts as handled.
  if (collisionInvolves(event, SWORD_TYPE) && getHitCountdown() == 0) {
    playSound("breakable");
    broadcast(EventUnload(this));
  }
  return 1;
}
