/*
 * Calls activate() when an item collides with an object of type "Hero", using the collision
 * lookups defined at the end.
 */
#include "Item.h"

#include "EventCollision.h"

Item::Item() : m_index(-1) {}

int Item::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  if (collisionInvolves(event, "Hero")) activate();
  // Collisions without a hero return 1 as well.
  return 1;
}

void Item::activate() {}

int Item::getIndex() const { return m_index; }
void Item::setIndex(int index) { m_index = index; }

// Object 1 is checked first, so it wins when both have the type; other events give null before the
// cast.
vt::Object *collisionPartner(const vt::Event *event, const std::string &type) {
  if (event->getType() != vt::COLLISION_EVENT) return nullptr;
  const vt::EventCollision *collision = static_cast<const vt::EventCollision *>(event);
  if (collision->getObject1() != nullptr && collision->getObject1()->getType() == type) return collision->getObject1();
  if (collision->getObject2() != nullptr && collision->getObject2()->getType() == type) return collision->getObject2();
  return nullptr;
}

bool collisionInvolves(const vt::Event *event, const std::string &type) {
  return collisionPartner(event, type) != nullptr;
}
