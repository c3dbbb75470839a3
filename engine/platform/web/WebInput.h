#pragma once
/// \file
/// The web page's input: keys on the page, the mouse on the canvas.

#include <bitset>
#include <vector>

#include "vantor/input/InputFrame.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

/// Collects the page's key and mouse events as the browser delivers them
/// between two frames, and keeps which keys and buttons are down, so that
/// each read gives one input frame in the engine's own key values and in
/// drawing pixels.
class WebInput : public InputBackend {
 public:
  /// Starts listening to the page (keys on the window, the mouse on the canvas).
  void start();
  /// Stops listening.
  void stop();
  void read(InputFrame &frame) override;
  void setKeyRepeat(bool enabled) override;

  /// Files one event as the browser reported it (called by the page's
  /// listeners; public so that a test can feed it directly).
  void onKey(const char *code, bool down, bool repeat);
  /// A mouse button went down (`down`) or up, or the pointer moved (`button`
  /// -1), at (`x`, `y`) in the canvas's own pixels of a canvas shown
  /// `shown_width` x `shown_height` pixels large.
  void onMouse(int button, bool down, double x, double y, double shown_width, double shown_height);
  /// The page lost the keyboard.
  void onBlur();

 private:
  std::vector<WindowEvent> m_events;
  std::bitset<KEY_VALUE_LIMIT> m_keys_down;
  std::bitset<BUTTON_VALUE_LIMIT> m_buttons_down;
  int m_pointer_x = 0;
  int m_pointer_y = 0;
  bool m_key_repeat = true;
  bool m_listening = false;
};

/// The engine key of a key's code on a web page ("KeyW", "ArrowUp",
/// "Digit1"), as the desktop gives it for the same key; -1 for a code the
/// engine does not know.
int webKeyToKeyboardKey(const char *code);

}  // namespace vt
