#pragma once

#include <string>

#include "Event.h"

const std::string DEATH_EVENT = "death";

// Announces the won game: the hero stops obeying input, the key counter leaves.
class EventDeath : public vt::Event {
 public:
  EventDeath();
};
