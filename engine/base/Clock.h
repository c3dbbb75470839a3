#pragma once
/// \file
/// The game loop's microsecond stopwatch.

namespace vt {

/// A microsecond stopwatch over the UTC wall clock. Readings count from the
/// start of the current hour in wrapping 32-bit arithmetic, so a span across
/// the turn of an hour reads as one large value.
class Clock {
 public:
  /// Starts the clock at the current time.
  Clock();

  /// Microseconds since the last delta() (or construction); restarts the clock.
  int delta();
  /// Microseconds since the last delta() (or construction); the clock runs on.
  int split() const;

 private:
  int m_previous_time;
};

}  // namespace vt
