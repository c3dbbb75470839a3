/*
 * Turns SFML window events and X server state into the engine's input frames. read() first drains
 * the event queue into the frame, then calls readHeld() to add held keys, mouse buttons and the
 * pointer. Held keys come from one keymap query, decoded with the keycode table that
 * setConnection() fills, so that call has to come before keys can be read from the server. With no
 * connection the table stays zero and SFML is asked for the mouse instead.
 */
#include "WindowInputReader.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include "vantor/input/EventMouse.h"
#include "SfmlInput.h"

// Xlib after SFML: its macros (None, KeyPress, ...) would clash with SFML's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vt {

namespace {

using Key = sf::Keyboard::Key;

// The X key symbol that SFML reads for each key the engine knows by name.
const struct {
  // Also the index into m_keycode. Letters and digits are not listed, since setConnection() fills
  // those ranges with loops.
  Key key;
  KeySym symbol;
} KEY_SYMBOLS[] = {
    {Key::Space, XK_space},         {Key::Enter, XK_Return},        {Key::Escape, XK_Escape},
    {Key::Tab, XK_Tab},             {Key::Left, XK_Left},           {Key::Right, XK_Right},
    {Key::Up, XK_Up},               {Key::Down, XK_Down},           {Key::Pause, XK_Pause},
    {Key::Subtract, XK_KP_Subtract}, {Key::Add, XK_KP_Add},         {Key::Tilde, XK_grave},
    {Key::Period, XK_period},       {Key::Comma, XK_comma},         {Key::Slash, XK_slash},
    {Key::Equal, XK_equal},         {Key::Backslash, XK_backslash}, {Key::Multiply, XK_KP_Multiply},
    {Key::Quote, XK_apostrophe},    {Key::Semicolon, XK_semicolon}, {Key::LControl, XK_Control_L},
    {Key::RControl, XK_Control_R},  {Key::LShift, XK_Shift_L},      {Key::RShift, XK_Shift_R},
    {Key::F1, XK_F1},               {Key::F2, XK_F2},               {Key::F3, XK_F3},
    {Key::F4, XK_F4},               {Key::F5, XK_F5},               {Key::F6, XK_F6},
    {Key::F7, XK_F7},               {Key::F8, XK_F8},               {Key::F9, XK_F9},
    {Key::F10, XK_F10},             {Key::F11, XK_F11},             {Key::F12, XK_F12},
    {Key::Backspace, XK_BackSpace},
};

// Side buttons become UNDEFINED_MOUSE_BUTTON, and read() still queues their presses with that
// code.
int toMouseButton(int sfml_button) {
  switch (sfml_button) {
    case sf::Mouse::Left:
      return LEFT;
    case sf::Mouse::Right:
      return RIGHT;
    case sf::Mouse::Middle:
      return MIDDLE;
    default:
      return UNDEFINED_MOUSE_BUTTON;
  }
}

}  // namespace

WindowInputReader::WindowInputReader() {}

WindowInputReader::~WindowInputReader() {}

void WindowInputReader::setConnection(_XDisplay *display) {
  m_display = display;
  // Codes from an earlier connection must not survive. Zero also marks keys absent from the table,
  // and it is what XKeysymToKeycode returns for a symbol the keyboard lacks.
  for (unsigned char &code : m_keycode) code = 0;
  if (m_display == nullptr) return;
  // The keymap and pointer are the server's, whichever connection asks.
  for (const auto &entry : KEY_SYMBOLS) m_keycode[entry.key] = XKeysymToKeycode(m_display, entry.symbol);
  // Both SFML's letter keys and the X symbols run consecutively, so letter 2 pairs Key::C with
  // XK_c.
  for (int letter = 0; letter < 26; letter++)
    m_keycode[Key::A + letter] = XKeysymToKeycode(m_display, XK_a + letter);
  for (int digit = 0; digit < 10; digit++)
    m_keycode[Key::Num0 + digit] = XKeysymToKeycode(m_display, XK_0 + digit);
}

void WindowInputReader::read(sf::Window &window, InputFrame &frame) {
  frame.clear();
  sf::Event event;
  while (window.pollEvent(event)) {
    // A new event each round, so fields a case does not set keep their defaults instead of the
    // previous event's values.
    WindowEvent input;
    switch (event.type) {
      case sf::Event::Closed:
        input.kind = WindowEvent::CLOSED;
        break;
      case sf::Event::KeyPressed:
      case sf::Event::KeyReleased:
        input.kind = event.type == sf::Event::KeyPressed ? WindowEvent::KEY_PRESS : WindowEvent::KEY_RELEASE;
        input.code = toKeyboardKey(event.key.code);
        break;
      case sf::Event::MouseMoved:
        input.kind = WindowEvent::MOUSE_MOVE;
        input.x = event.mouseMove.x;
        input.y = event.mouseMove.y;
        break;
      case sf::Event::MouseButtonPressed:
        input.kind = WindowEvent::BUTTON_PRESS;
        input.code = toMouseButton(event.mouseButton.button);
        input.x = event.mouseButton.x;
        input.y = event.mouseButton.y;
        break;
      case sf::Event::LostFocus:
        input.kind = WindowEvent::FOCUS_LOST;
        break;
      default:
        // Goes on to the next poll and skips the push below. Mouse button releases end up here:
        // they show only as a cleared bit in buttons_down.
        continue;
    }
    frame.events.push_back(input);
  }
  // Taken after the queue is empty, so the snapshot is no older than the events in the same frame.
  readHeld(window, frame);
}

void WindowInputReader::readHeld(sf::Window &window, InputFrame &frame) {
  frame.keys_down.reset();
  frame.buttons_down.reset();
  if (m_display == nullptr) {
    // Without a keymap the window's own presses and releases decide; the
    // mouse is asked the slow way.
    frame.keys_down.set();
    frame.buttons_down[LEFT] = sf::Mouse::isButtonPressed(sf::Mouse::Left);
    frame.buttons_down[RIGHT] = sf::Mouse::isButtonPressed(sf::Mouse::Right);
    frame.buttons_down[MIDDLE] = sf::Mouse::isButtonPressed(sf::Mouse::Middle);
    sf::Vector2i pointer = sf::Mouse::getPosition(window);
    frame.pointer_x = pointer.x;
    frame.pointer_y = pointer.y;
    return;
  }

  // 32 bytes hold 256 bits, one for each possible X keycode.
  char keymap[32];
  XQueryKeymap(m_display, keymap);
  for (int key = 0; key < sf::Keyboard::KeyCount; key++) {
    // Keycode 38, for example, is byte 4 (38 / 8) and bit 6 (38 % 8), tested with the mask 64.
    unsigned code = m_keycode[key];
    // A key that cannot be read is left to the window's presses and releases.
    frame.keys_down[toKeyboardKey(key)] = code == 0 || (keymap[code / 8] & (1 << (code % 8))) != 0;
  }

  ::Window root, child;
  // Xlib needs somewhere to write the root window values, though only x and y, relative to this
  // window, are used.
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned int mask = 0;
  XQueryPointer(m_display, static_cast<::Window>(window.getSystemHandle()), &root, &child, &root_x, &root_y, &x, &y,
                &mask);
  // X numbers the middle button 2 and the right button 3.
  frame.buttons_down[LEFT] = (mask & Button1Mask) != 0;
  frame.buttons_down[MIDDLE] = (mask & Button2Mask) != 0;
  frame.buttons_down[RIGHT] = (mask & Button3Mask) != 0;
  frame.pointer_x = x;
  frame.pointer_y = y;
}

}  // namespace vt
