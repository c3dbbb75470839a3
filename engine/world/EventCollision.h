#pragma once

#include "Event.h"
#include "Vector.h"

namespace vt {

class Object;

// Two solid objects meeting: obj1 moves, obj2 is run into.
class EventCollision : public Event {
 public:
  EventCollision();
  EventCollision(Object *obj1, Object *obj2, Vector position);

  Object *getObject1() const;
  Object *getObject2() const;
  // Where the moving object was about to go.
  Vector getPosition() const;

 private:
  Vector m_pos;
  Object *m_obj1;
  Object *m_obj2;
};

}  // namespace vt
