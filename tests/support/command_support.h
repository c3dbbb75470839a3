// Command helpers for the tests that drive a real window with xdotool: run a
// command, read what it prints, wait for a condition.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace vt_test {

// Runs a shell command (for at most 20 s), its output discarded; its exit status.
int runQuietly(const std::string &command);

// What a shell command (run for at most 20 s) prints, without its last line ends.
std::string outputOf(const std::string &command);

// Asks until the answer is yes or patience runs out, so nothing depends on
// how fast the game or the X server is.
bool waitFor(const std::function<bool()> &ready, std::chrono::seconds patience = std::chrono::seconds(60));

}  // namespace vt_test
