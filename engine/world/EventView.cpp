/*
 * Holds a tag, a number and the add-or-replace flag for whoever receives the event; it applies
 * nothing itself.
 */
#include "vantor/world/EventView.h"

#include <utility>

namespace vt {

// Delegates so that the type is set in one place.
EventView::EventView() : EventView("", 0, false) {}

EventView::EventView(std::string tag, int value, bool delta) : m_tag(std::move(tag)), m_value(value), m_delta(delta) {
  setType(VIEW_EVENT);
}

std::string EventView::getTag() const { return m_tag; }
void EventView::setTag(std::string tag) { m_tag = std::move(tag); }
int EventView::getValue() const { return m_value; }
void EventView::setValue(int value) { m_value = value; }
bool EventView::getDelta() const { return m_delta; }
void EventView::setDelta(bool delta) { m_delta = delta; }

}  // namespace vt
