/*
 * Turns window input, or the input of a replay, into keyboard and mouse events once per call of
 * getInput(). Live input is read into a frame, scaled to drawing pixels and handed to
 * deliverInput(), which sends the queued events in order, then the held buttons, then the held
 * keys. Replayed events bypass the frame and are rebuilt from the recorder. Both ways end in
 * deliver(), which records an event before passing it to onEvent(). Which keys are held is kept in
 * m_keys_held from frame to frame, and closing the window sets game over.
 */
#include "InputManager.h"

#include <cmath>

#include <iterator>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "InputRecorder.h"
#include "LogManager.h"

namespace vt {

namespace {

using Key = sf::Keyboard::Key;

// The SFML key behind each engine key, indexed by the engine key's value.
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
// The table is indexed by engine key value and BACKSPACE is the last of them, so a key added
// without an entry stops the build. Only the count is compared: the order of the entries has to be
// matched to the enum by hand.
static_assert(ENGINE_KEY_COUNT == BACKSPACE + 1, "one SFML key per engine key");

// The held keys, in the order their events are sent. F11 and F12 are left
// out: they only ever report going down and up.
const KeyboardKey POLL_ORDER[] = {
    UPARROW,   DOWNARROW, LEFTARROW, RIGHTARROW, SPACE,       ENTER,        TAB,       ESCAPE,     PAUSE,
    MINUS,     PLUS,      TILDE,     PERIOD,     COMMA,       SLASH,        EQUAL,     BACKSLASH,  MULTIPLY,
    QUOTE,     SEMICOLON, LEFTCONTROL, RIGHTCONTROL, LEFTSHIFT, RIGHTSHIFT, F1,        F2,         F3,
    F4,        F5,        F6,        F7,         F8,          F9,           F10,       A,          B,
    C,         D,         E,         F,          G,           H,            I,         J,          K,
    L,         M,         N,         O,          P,           Q,            R,         S,          T,
    U,         V,         W,         X,          Y,           Z,            NUM1,      NUM2,       NUM3,
    NUM4,      NUM5,      NUM6,      NUM7,       NUM8,        NUM9,         NUM0,      BACKSPACE,
};

// This also compares counts alone, so a key listed twice in place of another would pass.
static_assert(sizeof POLL_ORDER / sizeof POLL_ORDER[0] == ENGINE_KEY_COUNT - 2, "every key but F11 and F12");

// Buttons other than these three, such as the side buttons SFML knows, become
// UNDEFINED_MOUSE_BUTTON; their clicks are still delivered.
MouseButton toMouseButton(int sfml_button) {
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

// The view corner is not added, so the result is relative to the window and not to the world. The
// pixels must already be drawing pixels, since the cell size is measured in those.
Vector cellsAt(int x, int y) { return pixelsToSpaces(Vector(static_cast<float>(x), static_cast<float>(y))); }

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<KeyboardKey> &heldKeyOrder() {
  static const std::vector<KeyboardKey> order(std::begin(POLL_ORDER), std::end(POLL_ORDER));
  return order;
}

// Searches the table backwards, from SFML key to index, and the index is the engine key.
KeyboardKey toKeyboardKey(int sfml_code) {
  for (int key = 0; key < ENGINE_KEY_COUNT; key++)
    if (SFML_KEY[key] == sfml_code) return static_cast<KeyboardKey>(key);
  // The table fills the values 0 to 72. The lowest SFML code, -1 for an unknown key, gives 96
  // here, so a key without a name cannot be mistaken for one in the table.
  return static_cast<KeyboardKey>(sfml_code + 97);
}

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() {}

InputManager &InputManager::getInstance() {
  static InputManager input_manager;
  return input_manager;
}

bool InputManager::isValid(std::string event_type) {
  return event_type == KEYBOARD_EVENT || event_type == MSE_EVENT;
}

int InputManager::startUp() {
  LogManager &log = LogManager::getInstance();
  // Without a window there is no key repeat to turn off and no display to wait for, but the
  // manager still starts, and replayed input can be delivered.
  if (Config::getInstance().getHeadless()) {
    log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
  } else {
    if (isStarted()) {
      log.writeLog("InputManager::startUp(): Already started.");
      return 0;
    }
    DisplayManager &display = DisplayManager::getInstance();
    // The window belongs to the display, so the display has to be open before its key repeat can
    // be changed.
    if (!display.isStarted()) {
      log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be started first.");
      return -1;
    }
    sf::Window *window = display.getInputWindow();
    if (window != nullptr) {
      // One press and one release per stroke; holding is reported by polling.
      window->setKeyRepeatEnabled(false);
      log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
    } else {
      // A missing window is only warned about; start-up carries on and returns 0.
      log.writeLog(
          "InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! Cannot disable "
          "keyboard repeat.");
    }
  }
  // Keys remembered from an earlier run must not be reported as held in this one.
  m_keys_held.reset();
  Manager::startUp();
  log.writeLog(5, "InputManager::startUp(): successfully started.");
  return 0;
}

void InputManager::shutDown() {
  LogManager &log = LogManager::getInstance();
  // The window is fetched from the display manager, so this should run before the display is shut
  // down; with no window the key repeat step is skipped.
  sf::Window *window = DisplayManager::getInstance().getInputWindow();
  if (window != nullptr) {
    window->setKeyRepeatEnabled(true);
    log.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
  }
  m_reader.close();
  m_keys_held.reset();
  Manager::shutDown();
  log.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

EventKeyboard InputManager::toEventKeyboard(const sf::Event::KeyEvent &key_event) {
  EventKeyboard keyboard;
  keyboard.setKey(toKeyboardKey(key_event.code));
  LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                     static_cast<int>(keyboard.getKey()), static_cast<int>(key_event.code));
  return keyboard;
}

void InputManager::deliver(const EventKeyboard &keyboard) {
  // Recording comes first, so the order on record is the order of delivery even if a handler
  // causes another event to be delivered. Replayed events pass here too, so a replay can itself be
  // recorded.
  InputRecorder::getInstance().record(InputEvent::keyboard(keyboard.getKey(), keyboard.getKeyboardAction()));
  onEvent(&keyboard);
}

void InputManager::deliver(const EventMouse &mouse) {
  InputRecorder::getInstance().record(
      InputEvent::mouse(mouse.getMouseAction(), mouse.getMouseButton(), mouse.getMousePosition()));
  onEvent(&mouse);
}

void InputManager::replayInput() {
  // The window still has to be emptied, or it stops answering; what the
  // player does in it is not the recording's, apart from closing it.
  sf::Window *window = DisplayManager::getInstance().getInputWindow();
  sf::Event ignored;
  // The null test is part of the loop condition, so a headless replay skips the polling. A close
  // seen here returns before the recorded events of this step are delivered.
  while (window != nullptr && window->pollEvent(ignored)) {
    if (ignored.type != sf::Event::Closed) continue;
    LogManager::getInstance().writeLog("InputManager::getInput(): Window closed during the replay. Setting game over.");
    GameManager::getInstance().setGameOver(true);
    return;
  }
  InputRecorder &recorder = InputRecorder::getInstance();
  // replayStep() moves the replay forward, so it is called once here per step. It returns its own
  // list, which stays alive for the whole loop.
  for (const InputEvent &input : recorder.replayStep(GameManager::getInstance().getStepCount())) {
    if (input.kind == InputEvent::CLOSE) {
      // The close is recorded like any other input, so a recording made of this replay ends the
      // same way. Events after it in the step are not delivered.
      recorder.record(input);
      LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
      GameManager::getInstance().setGameOver(true);
      return;
    }
    if (input.kind == InputEvent::KEYBOARD) {
      EventKeyboard keyboard;
      keyboard.setKey(input.key);
      keyboard.setKeyboardAction(input.keyboard_action);
      deliver(keyboard);
    } else {
      EventMouse mouse;
      mouse.setMouseAction(input.mouse_action);
      mouse.setMouseButton(input.mouse_button);
      // Recorded positions are already in cells, so they are not converted again.
      mouse.setMousePosition(input.position);
      deliver(mouse);
    }
  }
}

void InputManager::getInput() {
  // This test comes before the headless one, so a recording can be replayed without a window. It
  // also keeps live input from mixing with the recorded input.
  if (InputRecorder::getInstance().isReplaying()) {
    replayInput();
    return;
  }
  if (Config::getInstance().getHeadless()) return;
  sf::Window *window = DisplayManager::getInstance().getInputWindow();
  if (window == nullptr) {
    LogManager::getInstance().writeLog("InputManager::getInput(): DisplayManager unexpectedly returned null window!");
    return;
  }
  m_reader.read(*window, m_frame);
  // Scaling has to come between reading and delivering, because deliverInput() converts to cells
  // by the size of a cell in drawing pixels.
  toDrawingPixels(*window, m_frame);
  deliverInput(m_frame);
}

// A window shown scaled down to fit the screen reports screen pixels; the
// frame is given in the pixels things are drawn in.
void InputManager::toDrawingPixels(const sf::Window &window, InputFrame &frame) {
  DisplayManager &display = DisplayManager::getInstance();
  sf::Vector2u shown = window.getSize();
  // A window without width or height gives no usable scale, so the positions are left as read.
  if (shown.x == 0 || shown.y == 0) return;
  if (shown.x == static_cast<unsigned>(display.getHorizontalPixels()) &&
      shown.y == static_cast<unsigned>(display.getVerticalPixels()))
    return;
  // The cast keeps the fraction. A picture 1000 pixels wide shown at 800 has a factor of 1.25, so
  // pointer column 101 becomes 126.25 and is rounded to 126.
  double sx = static_cast<double>(display.getHorizontalPixels()) / shown.x;
  double sy = static_cast<double>(display.getVerticalPixels()) / shown.y;
  auto scale = [sx, sy](int &x, int &y) {
    x = static_cast<int>(std::lround(x * sx));
    y = static_cast<int>(std::lround(y * sy));
  };
  // Events that carry no position hold 0, which scaling leaves at 0, so the kinds need no telling
  // apart.
  for (WindowEvent &event : frame.events) scale(event.x, event.y);
  scale(frame.pointer_x, frame.pointer_y);
}

// Works from the frame and m_keys_held alone, without asking the window. A close event returns at
// once, so the rest of the queue and the held buttons and keys go unreported in that frame.
void InputManager::deliverInput(const InputFrame &frame) {
  // Keys that went down during this frame count as held in it, however short
  // the press: a tap shorter than a frame still takes its step.
  std::bitset<sf::Keyboard::KeyCount> pressed_now;
  for (const WindowEvent &input : frame.events) {
    // Guards the bitsets below, which have no bit for a code such as -1. The press or release of
    // such a key is still delivered, but the key is never reported as held.
    bool known_key = input.code >= 0 && input.code < sf::Keyboard::KeyCount;
    switch (input.kind) {
      case WindowEvent::CLOSED:
        InputRecorder::getInstance().record(InputEvent::close());
        LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
        GameManager::getInstance().setGameOver(true);
        return;
      case WindowEvent::KEY_PRESS:
      case WindowEvent::KEY_RELEASE: {
        bool press = input.kind == WindowEvent::KEY_PRESS;
        if (known_key) {
          // A release clears the held bit but not pressed_now. A key tapped within one frame
          // therefore gives KEY_PRESSED, KEY_RELEASED and then one KEY_DOWN from the loop at the
          // end.
          m_keys_held[input.code] = press;
          if (press) pressed_now.set(input.code);
        }
        sf::Event::KeyEvent key_event{};
        key_event.code = static_cast<sf::Keyboard::Key>(input.code);
        EventKeyboard keyboard = toEventKeyboard(key_event);
        keyboard.setKeyboardAction(press ? KEY_PRESSED : KEY_RELEASED);
        deliver(keyboard);
        break;
      }
      case WindowEvent::MOUSE_MOVE: {
        EventMouse mouse;
        mouse.setMouseAction(MOVED);
        mouse.setMouseButton(UNDEFINED_MOUSE_BUTTON);
        mouse.setMousePosition(cellsAt(input.x, input.y));
        deliver(mouse);
        break;
      }
      case WindowEvent::BUTTON_PRESS: {
        // The button comes with the event itself: by the time the queue is
        // read a quick click is long over.
        EventMouse mouse;
        mouse.setMouseAction(CLICKED);
        mouse.setMouseButton(toMouseButton(input.code));
        mouse.setMousePosition(cellsAt(input.x, input.y));
        deliver(mouse);
        break;
      }
      case WindowEvent::FOCUS_LOST:
        // Releases that happen while another window has the keyboard may never arrive here, so the
        // held keys are let go now.
        releaseHeldKeys();
        break;
    }
  }

  // One event, placed once, serves every held button.
  EventMouse held;
  held.setMouseAction(PRESSED);
  held.setMousePosition(cellsAt(frame.pointer_x, frame.pointer_y));
  const sf::Mouse::Button buttons[] = {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle};
  for (sf::Mouse::Button button : buttons) {
    // The snapshot decides: a button still down after its click gives CLICKED and then PRESSED in
    // the same frame, while one already let go gives only CLICKED.
    if (!frame.buttons_down[button]) continue;
    held.setMouseButton(toMouseButton(button));
    deliver(held);
  }

  // The keymap drops keys that came up where the window could not see it.
  m_keys_held &= frame.keys_down;
  // The masking above can only take keys away, so a key whose press the window never reported is
  // not sent as held. When the keyboard could not be read all bits are set and nothing is dropped.
  for (KeyboardKey key : POLL_ORDER) {
    Key sfml = SFML_KEY[key];
    if (!m_keys_held[sfml] && !pressed_now[sfml]) continue;
    EventKeyboard keyboard;
    keyboard.setKey(key);
    keyboard.setKeyboardAction(KEY_DOWN);
    deliver(keyboard);
  }
}

void InputManager::releaseHeldKeys() {
  // Goes by SFML code rather than POLL_ORDER, so F11 and F12 are released as well.
  for (int code = 0; code < sf::Keyboard::KeyCount; code++) {
    if (!m_keys_held[code]) continue;
    // Cleared before the event goes out, so the state already shows the key as up while handlers
    // run.
    m_keys_held.reset(code);
    EventKeyboard keyboard;
    keyboard.setKey(toKeyboardKey(code));
    keyboard.setKeyboardAction(KEY_RELEASED);
    deliver(keyboard);
  }
}

}  // namespace vt
