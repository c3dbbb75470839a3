/*
 * Pairs STEP_EVENT with a step count, which is stored without any range check.
 */
#include "vantor/world/EventStep.h"

namespace vt {

EventStep::EventStep(int step_count) : m_step_count(step_count) { setType(STEP_EVENT); }

int EventStep::getStepCount() const { return m_step_count; }
void EventStep::setStepCount(int step_count) { m_step_count = step_count; }

}  // namespace vt
