/*
 * Fills an input frame from the attached window and translates key codes into engine keys. Each
 * read goes through m_reader first, then rescales pointer positions from the window's shown size
 * to the pixels the game draws in. Without a window, a read just clears the frame.
 */
#include "SfmlInput.h"

#include <cmath>

#include <SFML/Window/Window.hpp>

#include "vantor/display/DisplayManager.h"
#include "vantor/input/InputFrame.h"

namespace vt {

namespace {

using Key = sf::Keyboard::Key;

// The key of the media library behind each engine key, indexed by the engine key's value.
const Key SFML_KEY[] = {
    Key::Space,    Key::Enter,    Key::Escape,    Key::Tab,       Key::Left,      Key::Right,    Key::Up,
    Key::Down,     Key::Pause,    Key::Subtract,  Key::Add,       Key::Tilde,     Key::Period,   Key::Comma,
    Key::Slash,    Key::Equal,    Key::Backslash, Key::Multiply,  Key::Quote,     Key::Semicolon, Key::LControl,
    Key::RControl, Key::LShift,   Key::RShift,    Key::F1,        Key::F2,        Key::F3,       Key::F4,
    Key::F5,       Key::F6,       Key::F7,        Key::F8,        Key::F9,        Key::F10,      Key::F11,
    Key::F12,      Key::A,        Key::B,         Key::C,         Key::D,         Key::E,        Key::F,
    Key::G,        Key::H,        Key::I,         Key::J,         Key::K,         Key::L,        Key::M,
    Key::N,        Key::O,        Key::P,         Key::Q,         Key::R,         Key::S,        Key::T,
    Key::U,        Key::V,        Key::W,         Key::X,         Key::Y,         Key::Z,        Key::Num1,
    Key::Num2,     Key::Num3,     Key::Num4,      Key::Num5,      Key::Num6,      Key::Num7,     Key::Num8,
    Key::Num9,     Key::Num0,     Key::Backspace,
};
const int ENGINE_KEY_COUNT = sizeof SFML_KEY / sizeof SFML_KEY[0];
// Catches a missing or extra table entry, but not two swapped ones: the order must follow the
// engine enum.
static_assert(ENGINE_KEY_COUNT == BACKSPACE + 1, "one key of the media library per engine key");
static_assert(sf::Keyboard::KeyCount + 97 <= KEY_VALUE_LIMIT, "every key's value fits an input frame");

}  // namespace

KeyboardKey toKeyboardKey(int sfml_code) {
  for (int key = 0; key < ENGINE_KEY_COUNT; key++)
    if (SFML_KEY[key] == sfml_code) return static_cast<KeyboardKey>(key);
  // Keys outside the table keep a distinct value: 97 and up lies past BACKSPACE, the last table
  // index.
  return static_cast<KeyboardKey>(sfml_code + 97);
}

// Neither pointer is owned; SfmlDisplay::close() passes nulls here before it destroys the window
// and closes the connection.
void SfmlInput::attach(sf::Window *window, _XDisplay *x_connection) {
  m_window = window;
  m_reader.setConnection(x_connection);
}

void SfmlInput::read(InputFrame &frame) {
  if (m_window == nullptr) {
    frame.clear();
    return;
  }
  m_reader.read(*m_window, frame);
  toDrawingPixels(frame);
}

// Without a window the request is dropped, not remembered for the next one.
void SfmlInput::setKeyRepeat(bool enabled) {
  if (m_window != nullptr) m_window->setKeyRepeatEnabled(enabled);
}

// Needs a non-null m_window, which read() has checked.
void SfmlInput::toDrawingPixels(InputFrame &frame) const {
  DisplayManager &display = DisplayManager::getInstance();
  sf::Vector2u shown = m_window->getSize();
  // A zero side would divide by zero below, so positions stay unscaled.
  if (shown.x == 0 || shown.y == 0) return;
  if (shown.x == static_cast<unsigned>(display.getHorizontalPixels()) &&
      shown.y == static_cast<unsigned>(display.getVerticalPixels()))
    return;
  // Drawing 1600 pixels wide in a window shown at 800 gives sx = 2, so x = 100 becomes 200.
  double sx = static_cast<double>(display.getHorizontalPixels()) / shown.x;
  double sy = static_cast<double>(display.getVerticalPixels()) / shown.y;
  auto scale = [sx, sy](int &x, int &y) {
    x = static_cast<int>(std::lround(x * sx));
    y = static_cast<int>(std::lround(y * sy));
  };
  for (WindowEvent &event : frame.events) scale(event.x, event.y);
  scale(frame.pointer_x, frame.pointer_y);
}

}  // namespace vt
