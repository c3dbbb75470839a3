#pragma once
/// \file
/// The reader of a window's input, one frame at a time.

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include "vantor/input/InputFrame.h"

struct _XDisplay;

namespace vt {

/// Reads one frame of input from a desktop window: its queued events, then the
/// keys held (one keymap query to the X server) and the pointer with its
/// buttons (one pointer query). Asking the server once per key instead costs a
/// round trip each, which is most of a frame's input time. Keys and buttons
/// come out as the engine's values.
class WindowInputReader {
 public:
  WindowInputReader();
  ~WindowInputReader();
  WindowInputReader(const WindowInputReader &) = delete;
  WindowInputReader &operator=(const WindowInputReader &) = delete;

  /// Replaces `frame` with the window's pending events and a snapshot of the
  /// keyboard and mouse taken after them.
  void read(sf::Window &window, InputFrame &frame);
  /// Fills only the snapshot part of `frame` (keys, buttons, pointer).
  void readHeld(sf::Window &window, InputFrame &frame);
  /// Reads the keymap and pointer through `display` (not owned; null: held
  /// keys follow the window's presses and releases, the mouse is asked the
  /// slow way).
  void setConnection(_XDisplay *display);

 private:
  _XDisplay *m_display = nullptr;
  // The X keycode of each SFML key, 0 for keys that cannot be read.
  unsigned char m_keycode[sf::Keyboard::KeyCount] = {};
};

}  // namespace vt
