#pragma once

#include <string>

#include "Event.h"

// Small helpers the game's objects share.

// Hands the event to every object registered with the world for its type.
void broadcast(const vt::Event &event);

// Plays the sound of that label once, when it was loaded.
void playSound(const std::string &label);
