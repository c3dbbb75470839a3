#pragma once
/// \file
/// The mouse event, its actions and buttons.

#include "vantor/base/Event.h"
#include "vantor/base/Vector.h"

namespace vt {

/// What the mouse did.
enum EventMouseAction : int {
  UNDEFINED_MOUSE_ACTION = -1,  ///< no action set
  CLICKED = 0,  ///< a button went down
  PRESSED = 1,  ///< a button is held (sent every frame while held)
  MOVED = 2,  ///< the pointer moved
};

/// The mouse buttons.
enum MouseButton : int {
  UNDEFINED_MOUSE_BUTTON = -1,  ///< no button (a move)
  LEFT = 0,  ///< the left button
  RIGHT = 1,  ///< the right button
  MIDDLE = 2,  ///< the middle button or wheel
};

/// A mouse click, held button or move. The position is in cells from the
/// window's top-left corner (relative to the view, not the world).
class EventMouse : public Event {
 public:
  EventMouse();
  ~EventMouse() override;

  /// Sets what the mouse did.
  void setMouseAction(EventMouseAction action);
  /// CLICKED, PRESSED or MOVED.
  EventMouseAction getMouseAction() const;
  /// Sets the button concerned.
  void setMouseButton(MouseButton button);
  /// LEFT, RIGHT or MIDDLE (UNDEFINED_MOUSE_BUTTON for a move).
  MouseButton getMouseButton() const;
  /// Sets the position, in cells from the window's top-left corner.
  void setMousePosition(Vector position);
  /// The position in cells from the window's top-left corner (view coordinates).
  Vector getMousePosition() const;

 private:
  EventMouseAction m_mouse_action;
  MouseButton m_mouse_button;
  Vector m_mouse_xy;
};

}  // namespace vt
