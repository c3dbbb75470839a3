#pragma once
/// \file
/// One frame of raw window input, between reading it and delivering it.

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <bitset>
#include <vector>

namespace vt {

/// One thing the window reported, kept in the order it arrived. Codes are the
/// window library's own (SFML key codes and mouse buttons); turning them into
/// engine events is the input manager's work.
struct WindowEvent {
  /// The kinds of window event the engine acts on; all others are dropped when read.
  enum Kind {
    CLOSED,        ///< the window's close button
    KEY_PRESS,     ///< a key went down; `code` is the SFML key code
    KEY_RELEASE,   ///< a key went up; `code` is the SFML key code
    MOUSE_MOVE,    ///< the pointer moved to (`x`, `y`)
    BUTTON_PRESS,  ///< a mouse button went down at (`x`, `y`); `code` is the SFML button
    FOCUS_LOST,    ///< the window stopped receiving the keyboard
  };
  Kind kind = CLOSED;  ///< what happened
  int code = -1;       ///< SFML key code or mouse button; -1 when the kind has none
  int x = 0;           ///< pointer column in drawing pixels from the window's left edge
  int y = 0;           ///< pointer row in drawing pixels from the window's top edge
};

/// Everything the window told the engine in one frame: its queued events,
/// then one snapshot of the keyboard and one of the mouse taken after them.
/// The input manager makes engine events from a frame alone, so a frame can
/// come from the window or from anywhere else that produces the same data.
/// Positions are in drawing pixels, the configured window size's (the same
/// as the screen's unless the window is shown scaled down to fit).
struct InputFrame {
  /// The window's events of this frame, in arrival order.
  std::vector<WindowEvent> events;
  /// The keys down at the snapshot, by SFML key code. All set when the
  /// keyboard could not be read: then only the window's own presses and
  /// releases decide which keys are held.
  std::bitset<sf::Keyboard::KeyCount> keys_down;
  /// The mouse buttons down at the snapshot, by SFML button.
  std::bitset<sf::Mouse::ButtonCount> buttons_down;
  int pointer_x = 0;  ///< pointer column at the snapshot, drawing pixels from the window's left edge
  int pointer_y = 0;  ///< pointer row at the snapshot, drawing pixels from the window's top edge

  /// Empties the frame for reuse, keeping its storage.
  void clear() {
    events.clear();
    keys_down.reset();
    buttons_down.reset();
    pointer_x = pointer_y = 0;
  }
};

}  // namespace vt
