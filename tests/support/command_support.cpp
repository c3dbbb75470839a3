/*
 * Helpers for tests that run other programs: shell commands are started under a 20-second timeout,
 * and conditions are polled until a deadline.
 */
#include "command_support.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vt_test {

int runQuietly(const std::string &command) {
  // Returns the raw status of std::system(), not the exit code: on Linux, exit code 1 arrives as
  // 256.
  return std::system(("timeout 20 " + command + " >/dev/null 2>&1").c_str());
}

std::string outputOf(const std::string &command) {
  std::string text;
  FILE *pipe = popen(("timeout 20 " + command + " 2>/dev/null").c_str(), "r");
  // A pipe that cannot be opened looks the same to the caller as a command without output.
  if (pipe == nullptr) return text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

bool waitFor(const std::function<bool()> &ready, std::chrono::seconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    // Asked before the first sleep, so a condition that already holds costs no delay.
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace vt_test
