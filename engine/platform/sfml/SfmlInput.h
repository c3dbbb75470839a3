#pragma once
/// \file
/// The desktop window's input.

#include <SFML/Window/Keyboard.hpp>

#include "vantor/input/EventKeyboard.h"
#include "vantor/platform/DisplayBackend.h"
#include "WindowInputReader.h"

namespace sf {
class Window;
}

namespace vt {

/// Reads a desktop window's events and held keys into input frames, in the
/// engine's key values and in drawing pixels.
class SfmlInput : public InputBackend {
 public:
  /// Reads `window` (null: nothing to read yet) through `x_connection` (null:
  /// the keymap cannot be read and held keys follow presses and releases).
  void attach(sf::Window *window, struct _XDisplay *x_connection);
  void read(InputFrame &frame) override;
  void setKeyRepeat(bool enabled) override;

 private:
  /// A window shown scaled down to fit the screen reports screen pixels; the
  /// frame is given in the pixels things are drawn in.
  void toDrawingPixels(InputFrame &frame) const;

  sf::Window *m_window = nullptr;
  WindowInputReader m_reader;
};

/// The engine key for a key code of the media library (code + 97 for keys
/// without a name).
KeyboardKey toKeyboardKey(int sfml_code);

}  // namespace vt
