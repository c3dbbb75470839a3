/*
 * Measures elapsed microseconds by subtracting two wall-clock readings modulo 2^32; delta() moves
 * the stored start, split() leaves it.
 */
#include "vantor/base/Clock.h"

#include <cstdint>

#include "vantor/base/platform.h"

namespace vt {

namespace {

int wrappingDifference(int later, int earlier) {
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

int reading() {
  platform::WallTime now = platform::utcWallTime();
  uint32_t us = (static_cast<uint32_t>(now.minute) * 60u + static_cast<uint32_t>(now.second)) * 1000u +
                static_cast<uint32_t>(now.millisecond);
  // The hour's last millisecond, 3,599,999, becomes 3,599,999,000: it fits 32 unsigned bits but
  // reads as negative in an int.
  return static_cast<int32_t>(us * 1000u);
}

}  // namespace

Clock::Clock() : m_previous_time(reading()) {}

int Clock::delta() {
  int now = reading();
  int elapsed = wrappingDifference(now, m_previous_time);
  m_previous_time = now;
  return elapsed;
}

int Clock::split() const { return wrappingDifference(reading(), m_previous_time); }

}  // namespace vt
