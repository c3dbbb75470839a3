#pragma once
/// \file
/// One frame of raw input from the platform, between reading it and delivering it.

#include <bitset>
#include <vector>

namespace vt {

/// How many key values an input frame can hold: the engine's named keys and
/// the values of keys without a name (see KeyboardKey) all lie below it.
const int KEY_VALUE_LIMIT = 256;
/// How many mouse buttons an input frame can hold (LEFT, RIGHT, MIDDLE).
const int BUTTON_VALUE_LIMIT = 3;

/// One thing the platform reported, kept in the order it arrived. Keys and
/// buttons are the engine's own values (KeyboardKey, MouseButton), whatever
/// the platform, so that input read on one platform means the same on every
/// other; turning them into engine events is the input manager's work.
struct WindowEvent {
  /// The kinds of event the engine acts on; all others are dropped when read.
  enum Kind {
    CLOSED,        ///< the window's close button (or the end of the page or terminal)
    KEY_PRESS,     ///< a key went down; `code` is the engine key
    KEY_RELEASE,   ///< a key went up; `code` is the engine key
    MOUSE_MOVE,    ///< the pointer moved to (`x`, `y`)
    BUTTON_PRESS,  ///< a mouse button went down at (`x`, `y`); `code` is the engine button (-1: another button)
    FOCUS_LOST,    ///< the window stopped receiving the keyboard
  };
  Kind kind = CLOSED;  ///< what happened
  int code = -1;       ///< engine key or mouse button; -1 when the kind has none
  int x = 0;           ///< pointer column in drawing pixels from the window's left edge
  int y = 0;           ///< pointer row in drawing pixels from the window's top edge
};

/// Everything the platform told the engine in one frame: its queued events,
/// then one snapshot of the keyboard and one of the mouse taken after them.
/// The input manager makes engine events from a frame alone, so a frame can
/// come from a window, a page, a terminal or a test alike.
/// Positions are in drawing pixels, the configured window size's (the same
/// as the screen's unless the window is shown scaled down to fit).
struct InputFrame {
  /// The events of this frame, in arrival order.
  std::vector<WindowEvent> events;
  /// The keys down at the snapshot, by engine key value. All set when the
  /// keyboard could not be read: then only the presses and releases among
  /// the events decide which keys are held.
  std::bitset<KEY_VALUE_LIMIT> keys_down;
  /// The mouse buttons down at the snapshot, by engine button.
  std::bitset<BUTTON_VALUE_LIMIT> buttons_down;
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
