#pragma once

// What every fuzz target shares: a quiet, headless engine and a scratch file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vt_fuzz {

// Starts the whole engine headless (no window, no sound device needed), its
// log thrown away, with the game's data folder as the working directory.
void startHeadlessEngine();
// Writes the bytes into a file of this process's own and returns its name.
std::string scratchFile(const uint8_t *data, std::size_t size);
// The whole content of a file; "" when it cannot be read.
std::string fileText(const std::string &name);
// Marks every object of the world for deletion and lets the world delete them.
void emptyWorld();

}  // namespace vt_fuzz
