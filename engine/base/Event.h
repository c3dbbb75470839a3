#pragma once
/// \file
/// Event, the base of every event.

#include <string>

#include "vantor/base/EventTypes.h"

namespace vt {

/// The base of every event: a value whose type string says what kind it is.
class Event {
 public:
  /// An event of type UNDEFINED_EVENT ("vt-undefined").
  Event();
  /// Events are values: nothing to release.
  virtual ~Event();

  /// Sets the type string handlers recognise the event by.
  void setType(std::string type);
  /// The type string, such as STEP_EVENT ("vt-step") or a game's own "button".
  const std::string &getType() const;

 private:
  std::string m_event_type;
};

}  // namespace vt
