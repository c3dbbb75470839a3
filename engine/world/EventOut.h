#pragma once

#include "Event.h"

namespace vt {

// Tells an object that its last move took it wholly outside the world.
class EventOut : public Event {
 public:
  EventOut();
};

}  // namespace vt
