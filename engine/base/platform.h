#pragma once

#include <functional>
#include <string>

namespace vt {
namespace platform {

// The parts of the UTC wall clock the game loop's clock reads.
struct WallTime {
  int minute;
  int second;
  int millisecond;
};

WallTime utcWallTime();

// Sleeps for the given number of milliseconds (nothing for 0 or less).
void sleepMilliseconds(int milliseconds);

// Lets the host run between two frames when the frame left no time to sleep:
// a web page's browser must get its turn every frame, or the page hangs.
// Nothing on a desktop, whose windows are served by the loop itself.
void yieldToHost();

// Requests and releases a 1 ms timer resolution. Linux timers already sleep
// with that precision, so both always succeed; they return false when refused.
bool beginTimerPeriod();
bool endTimerPeriod();

// Runs `work` with the process's standard error (the file descriptor, so
// libraries that print there directly are caught too) sent into a temporary
// file, and returns what was written there. Runs `work` uncaptured when no
// temporary file can be made.
std::string captureStandardError(const std::function<void()> &work);

}  // namespace platform
}  // namespace vt
