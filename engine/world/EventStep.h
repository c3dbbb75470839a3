#pragma once

#include "Event.h"

namespace vt {

// Delivered once per game loop iteration with the count of completed frames.
class EventStep : public Event {
 public:
  explicit EventStep(int step_count = 0);

  int getStepCount() const;
  void setStepCount(int step_count);

 private:
  int m_step_count;
};

}  // namespace vt
