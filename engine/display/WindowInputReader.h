#pragma once
/// \file
/// The reader of a window's input, one frame at a time.

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include "InputFrame.h"

struct _XDisplay;

namespace vt {

/// Reads one frame of input from a window: its queued events, then the keys
/// held (one keymap query to the X server) and the pointer with its buttons
/// (one pointer query). Asking the server once per key instead costs a round
/// trip each, which is most of a frame's input time.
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
  /// Closes the reader's own connection to the X server, if one was opened.
  void close();

 private:
  // Opens the connection on first use; false when there is none to be had.
  bool connect();

  _XDisplay *m_display = nullptr;
  bool m_connect_tried = false;
  // The X keycode of each SFML key, 0 for keys that cannot be read.
  unsigned char m_keycode[sf::Keyboard::KeyCount] = {};
};

}  // namespace vt
