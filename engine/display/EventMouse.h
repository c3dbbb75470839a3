#pragma once

#include "Event.h"
#include "Vector.h"

namespace vt {

enum EventMouseAction : int {
  UNDEFINED_MOUSE_ACTION = -1,
  CLICKED = 0,  ///< a button went down
  PRESSED = 1,  ///< a button is held (sent every frame while held)
  MOVED = 2,
};

enum MouseButton : int {
  UNDEFINED_MOUSE_BUTTON = -1,
  LEFT = 0,
  RIGHT = 1,
  MIDDLE = 2,
};

/// A mouse click, held button or move. The position is in cells from the
/// window's top-left corner (relative to the view, not the world).
class EventMouse : public Event {
 public:
  EventMouse();
  ~EventMouse() override;

  void setMouseAction(EventMouseAction action);
  EventMouseAction getMouseAction() const;
  void setMouseButton(MouseButton button);
  MouseButton getMouseButton() const;
  void setMousePosition(Vector position);
  Vector getMousePosition() const;

 private:
  EventMouseAction m_mouse_action;
  MouseButton m_mouse_button;
  Vector m_mouse_xy;
};

}  // namespace vt
