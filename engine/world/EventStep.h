#pragma once
/// \file
/// The step event, sent once per game loop iteration.

#include "vantor/base/Event.h"

namespace vt {

/// Delivered once per game loop iteration with the count of completed frames.
class EventStep : public Event {
 public:
  /// A step event carrying the loop's step count.
  explicit EventStep(int step_count = 0);

  /// The number of loop iterations completed before this one.
  int getStepCount() const;
  /// Sets the step count carried.
  void setStepCount(int step_count);

 private:
  int m_step_count;
};

}  // namespace vt
