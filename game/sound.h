#pragma once

#include <string>

// Plays the sound of that label once, when it was loaded.
void playSound(const std::string &label);
