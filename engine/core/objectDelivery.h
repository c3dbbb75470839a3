#pragma once

namespace vt {

class Event;
class Object;

// How a manager hands an event to an object it lists. Managers live below the
// world, which defines what an object is, so the world registers these when
// its first object is made; until then no object can be listening.
struct ObjectDelivery {
  bool (*is_active)(const Object *object);
  int (*deliver)(Object *object, const Event *event);
};

void setObjectDelivery(ObjectDelivery delivery);

}  // namespace vt
