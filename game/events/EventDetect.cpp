/*
 * Wraps a pointer to the detected object without owning it.
 */
#include "EventDetect.h"

EventDetect::EventDetect(vt::Object *detected) : m_object(detected) { setType(DETECT_EVENT); }

vt::Object *EventDetect::getObject() const { return m_object; }
