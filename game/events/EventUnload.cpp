/*
 * Wraps the object to forget; destroying the event leaves it alone.
 */
#include "EventUnload.h"

EventUnload::EventUnload(vt::Object *object) : m_object(object) { setType(UNLOAD_EVENT); }

vt::Object *EventUnload::getObject() const { return m_object; }
