/*
 * Turns the hero's touch into a call of activate(), which subclasses override; other collisions
 * are swallowed.
 */
#include "Item.h"

#include "EventCollision.h"
#include "collision.h"
#include "objectTypes.h"

// Room numbers its records from 0, so -1 matches none.
Item::Item() : m_index(-1) {}

int Item::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  if (collisionInvolves(event, HERO_TYPE)) activate();
  return 1;
}

void Item::activate() {}

int Item::getIndex() const { return m_index; }
void Item::setIndex(int index) { m_index = index; }
