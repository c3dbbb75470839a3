#pragma once

/// \file
/// Which manager raises which events.

#include <string>

namespace vt {

class Manager;

/// Declares that the manager `manager` returns raises events of `event_type`,
/// so that an object's interest in them is registered with it. Each manager's
/// source declares its events as the program starts; `manager` is called only
/// when an object registers, so the manager may still be created on first use.
/// Returns true.
bool declareEventSource(const std::string &event_type, Manager &(*manager)());

/// The manager declared to raise events of `event_type`, or nullptr when none
/// was (the world manager raises every other event).
Manager *eventSource(const std::string &event_type);

}  // namespace vt
