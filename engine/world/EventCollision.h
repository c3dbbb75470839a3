#pragma once
/// \file
/// The collision event.

#include "vantor/base/Event.h"
#include "vantor/base/Vector.h"

namespace vt {

class Object;

/// Two solid objects meeting: obj1 moves, obj2 is run into.
class EventCollision : public Event {
 public:
  /// A collision of nobody, at (0, 0).
  EventCollision();
  /// obj1 moving to position runs into obj2.
  EventCollision(Object *obj1, Object *obj2, Vector position);

  /// The moving object.
  Object *getObject1() const;
  /// The object run into.
  Object *getObject2() const;
  /// Where the moving object was about to go.
  Vector getPosition() const;

 private:
  Vector m_pos;
  Object *m_obj1;
  Object *m_obj2;
};

}  // namespace vt
