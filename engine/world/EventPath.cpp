/*
 * Carries a path and a status. Object::givesUpPath() relies on the initial 0, setting only the
 * path.
 */
#include "vantor/world/EventPath.h"

namespace vt {

EventPath::EventPath() : m_status(0), m_path() { setType(PATH_EVENT); }

void EventPath::setStatus(int status) { m_status = status; }
int EventPath::getStatus() const { return m_status; }
void EventPath::setPath(Path path) { m_path = path; }
Path EventPath::getPath() const { return m_path; }

}  // namespace vt
