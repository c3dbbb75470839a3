/*
 * Holds an event's type string, which stays UNDEFINED_EVENT until setType() replaces it.
 */
#include "vantor/base/Event.h"

namespace vt {

Event::Event() : m_event_type(UNDEFINED_EVENT) {}
Event::~Event() {}

void Event::setType(std::string type) { m_event_type = type; }
const std::string &Event::getType() const { return m_event_type; }

}  // namespace vt
