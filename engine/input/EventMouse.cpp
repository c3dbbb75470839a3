/*
 * Keeps the action, button and position of one mouse event; action and button start undefined, the
 * constructor sets the type to MSE_EVENT, and the setters store values without checking them.
 */
#include "vantor/input/EventMouse.h"

namespace vt {

EventMouse::EventMouse() : m_mouse_action(UNDEFINED_MOUSE_ACTION), m_mouse_button(UNDEFINED_MOUSE_BUTTON) {
  setType(MSE_EVENT);
}

EventMouse::~EventMouse() {}

void EventMouse::setMouseAction(EventMouseAction action) { m_mouse_action = action; }
EventMouseAction EventMouse::getMouseAction() const { return m_mouse_action; }
void EventMouse::setMouseButton(MouseButton button) { m_mouse_button = button; }
MouseButton EventMouse::getMouseButton() const { return m_mouse_button; }
void EventMouse::setMousePosition(Vector position) { m_mouse_xy = position; }
Vector EventMouse::getMousePosition() const { return m_mouse_xy; }

}  // namespace vt
