#pragma once
/// \file
/// The out event.

#include "vantor/base/Event.h"

namespace vt {

/// Tells an object that its last move took it wholly outside the world.
class EventOut : public Event {
 public:
  /// An event of type OUT_EVENT ("vt-out").
  EventOut();
};

}  // namespace vt
