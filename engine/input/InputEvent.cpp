/*
 * Builds input events that fill in just the fields of their kind, the rest staying at their
 * defaults, and compares two events on those same fields.
 */
#include "vantor/input/InputEvent.h"

namespace vt {

InputEvent InputEvent::keyboard(KeyboardKey key, EventKeyboardAction action) {
  InputEvent event;
  event.kind = KEYBOARD;
  event.key = key;
  event.keyboard_action = action;
  return event;
}

InputEvent InputEvent::mouse(EventMouseAction action, MouseButton button, Vector position) {
  InputEvent event;
  event.kind = MOUSE;
  event.mouse_action = action;
  event.mouse_button = button;
  event.position = position;
  return event;
}

InputEvent InputEvent::close() {
  InputEvent event;
  event.kind = CLOSE;
  return event;
}

// Positions must be equal exactly, without tolerance. Two CLOSE events are equal whatever their
// other fields hold.
bool InputEvent::operator==(const InputEvent &other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case KEYBOARD:
      return key == other.key && keyboard_action == other.keyboard_action;
    case MOUSE:
      return mouse_action == other.mouse_action && mouse_button == other.mouse_button &&
             position.getX() == other.position.getX() && position.getY() == other.position.getY();
    case CLOSE:
      return true;
  }
  return false;
}

}  // namespace vt
