#pragma once

#include "objectTypes.h"

namespace vt {
class Event;
class Object;
}  // namespace vt

// Questions the game's objects ask of a collision event.

// True when either object of a collision event has the given type.
bool collisionInvolves(const vt::Event *event, ObjectType type);
// The object of that type in a collision event, or null.
vt::Object *collisionPartner(const vt::Event *event, ObjectType type);
