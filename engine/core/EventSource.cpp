#include "vantor/core/EventSource.h"

#include <utility>
#include <vector>

namespace vt {

namespace {

using Sources = std::vector<std::pair<std::string, Manager &(*)()>>;

// Made on first use: managers declare their events while statics are made.
Sources &sources() {
  static Sources declared;
  return declared;
}

}  // namespace

bool declareEventSource(const std::string &event_type, Manager &(*manager)()) {
  sources().emplace_back(event_type, manager);
  return true;
}

Manager *eventSource(const std::string &event_type) {
  for (const auto &[type, manager] : sources())
    if (type == event_type) return &manager();
  return nullptr;
}

}  // namespace vt
