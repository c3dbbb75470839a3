/*
 * Carries the two objects and the position of a collision, typed COLLISION_EVENT by both
 * constructors. The object pointers are borrowed: the event never deletes them.
 */
#include "vantor/world/EventCollision.h"

namespace vt {

EventCollision::EventCollision() : m_pos(), m_obj1(nullptr), m_obj2(nullptr) { setType(COLLISION_EVENT); }

EventCollision::EventCollision(Object *obj1, Object *obj2, Vector position)
    : m_pos(position), m_obj1(obj1), m_obj2(obj2) {
  setType(COLLISION_EVENT);
}

Object *EventCollision::getObject1() const { return m_obj1; }
Object *EventCollision::getObject2() const { return m_obj2; }
Vector EventCollision::getPosition() const { return m_pos; }

}  // namespace vt
