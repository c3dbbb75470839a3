#pragma once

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

// Requests and releases a 1 ms timer resolution. Linux timers already sleep
// with that precision, so both always succeed; they return false when refused.
bool beginTimerPeriod();
bool endTimerPeriod();

}  // namespace platform
}  // namespace vt
