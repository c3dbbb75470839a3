/*
 * Reads the wall clock and sleeps through the POSIX time calls.
 */
#include "platform.h"

#include <cerrno>
#include <ctime>

namespace vt {
namespace platform {

WallTime utcWallTime() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm utc;
  gmtime_r(&now.tv_sec, &utc);
  return WallTime{utc.tm_min, utc.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

void sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  struct timespec remaining;
  remaining.tv_sec = milliseconds / 1000;
  // 1500 ms becomes 1 s and 500000000 ns, since tv_nsec must stay below one second.
  remaining.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
  // When a signal interrupts the sleep, nanosleep stores the time left, so the loop sleeps only
  // the rest.
  while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
  }
}

bool beginTimerPeriod() { return true; }
bool endTimerPeriod() { return true; }

}  // namespace platform
}  // namespace vt
