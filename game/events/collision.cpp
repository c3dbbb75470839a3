/*
 * Picks an object out of a collision event by type, so that handlers need not care in which order
 * the two are reported.
 */
#include "collision.h"

#include "EventCollision.h"
#include "Object.h"

vt::Object *collisionPartner(const vt::Event *event, ObjectType type) {
  // Checked before the cast, so an event of another type simply gives null.
  if (event->getType() != vt::COLLISION_EVENT) return nullptr;
  const vt::EventCollision *collision = static_cast<const vt::EventCollision *>(event);
  if (collision->getObject1() != nullptr && collision->getObject1()->getType() == type) return collision->getObject1();
  if (collision->getObject2() != nullptr && collision->getObject2()->getType() == type) return collision->getObject2();
  return nullptr;
}

bool collisionInvolves(const vt::Event *event, ObjectType type) {
  return collisionPartner(event, type) != nullptr;
}
