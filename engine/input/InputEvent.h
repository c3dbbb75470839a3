#pragma once
/// \file
/// One input event of a step, as recordings keep it.

#include "vantor/base/Vector.h"
#include "vantor/input/EventKeyboard.h"
#include "vantor/input/EventMouse.h"

namespace vt {

/// One event as the input manager hands it to objects, or the window closing.
struct InputEvent {
  /// What the event is.
  enum Kind : int { KEYBOARD, MOUSE, CLOSE };
  /// Keyboard, mouse or the window's close.
  Kind kind = KEYBOARD;
  /// Keyboard events: the key.
  KeyboardKey key = UNDEFINED_KEY;
  /// Keyboard events: pressed, released or held.
  EventKeyboardAction keyboard_action = UNDEFINED_KEYBOARD_ACTION;
  /// Mouse events: clicked, held or moved.
  EventMouseAction mouse_action = UNDEFINED_MOUSE_ACTION;
  /// Mouse events: the button.
  MouseButton mouse_button = UNDEFINED_MOUSE_BUTTON;
  /// Mouse events: the position in cells from the window's top-left corner.
  Vector position;

  /// A keyboard event.
  static InputEvent keyboard(KeyboardKey key, EventKeyboardAction action);
  /// A mouse event.
  static InputEvent mouse(EventMouseAction action, MouseButton button, Vector position);
  /// The window being closed.
  static InputEvent close();
  /// Same kind and same fields for that kind.
  bool operator==(const InputEvent &other) const;
  /// Not ==.
  bool operator!=(const InputEvent &other) const { return !(*this == other); }
};

}  // namespace vt
