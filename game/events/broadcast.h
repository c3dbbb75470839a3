#pragma once

#include "Event.h"

// Hands the event to every object registered with the world for its type.
void broadcast(const vt::Event &event);
