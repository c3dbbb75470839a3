/*
 * Turns one frame of raw input, or one step of a replayed recording, into keyboard and mouse
 * events. getInput() chooses the source: a replay comes first, otherwise the backend fills m_frame
 * and deliverInput() translates it. Both paths end in deliver(), which passes the event to the
 * recorder and then to the registered objects. m_keys_held carries the held keys from one frame to
 * the next and is emptied at start and stop. Unless headless, the display manager has to be
 * started before this one.
 */
#include "vantor/input/InputManager.h"

#include <iterator>

#include "vantor/core/Config.h"
#include "vantor/core/EventSource.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"
#include "vantor/input/EventMouse.h"
#include "vantor/input/InputRecorder.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

namespace {

void endGame() {
  if (GameLoop *loop = gameLoop()) loop->setGameOver(true);
}

// Without a game loop the count is 0, so a replay is then asked for its step 0.
int stepCount() {
  const GameLoop *loop = gameLoop();
  return loop != nullptr ? loop->getStepCount() : 0;
}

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

// SPACE is 0 and BACKSPACE, the last name, is 72, which makes 73 named keys and 71 polled ones.
// The check compares counts only: a new key must be put in the table too, and BACKSPACE must stay
// last in the enum.
static_assert(sizeof POLL_ORDER / sizeof POLL_ORDER[0] == BACKSPACE + 1 - 2, "every key but F11 and F12");

// The platform's input, or null when there is none (headless, or stopped).
InputBackend *platformInput() {
  DisplayBackend *backend = DisplayManager::getInstance().getBackend();
  return backend != nullptr ? backend->input() : nullptr;
}

Vector cellsAt(int x, int y) { return pixelsToSpaces(Vector(static_cast<float>(x), static_cast<float>(y))); }

}  // namespace

// The vector is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<KeyboardKey> &heldKeyOrder() {
  static const std::vector<KeyboardKey> order(std::begin(POLL_ORDER), std::end(POLL_ORDER));
  return order;
}

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() {}

InputManager &InputManager::getInstance() {
  static InputManager input_manager;
  return input_manager;
}

namespace {

// Objects' interest in these events is registered with this manager.
Manager &raiser() { return InputManager::getInstance(); }
// Evaluated during static initialisation for its side effect; the constant itself is not read,
// hence maybe_unused. It passes the function rather than the manager, so this line does not itself
// construct the singleton.
[[maybe_unused]] const bool g_events_declared =
    declareEventSource(KEYBOARD_EVENT, raiser) &&
    declareEventSource(MSE_EVENT, raiser);

}  // namespace

bool InputManager::isValid(std::string event_type) {
  return event_type == KEYBOARD_EVENT || event_type == MSE_EVENT;
}

// Returns -1 only when the display manager is not started. Headless skips the display checks but
// still marks the manager started, and a missing input backend is only logged. A second start
// outside headless mode returns 0 early and leaves the held keys as they are.
int InputManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (Config::getInstance().getHeadless()) {
    log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
  } else {
    if (isStarted()) {
      log.writeLog("InputManager::startUp(): Already started.");
      return 0;
    }
    DisplayManager &display = DisplayManager::getInstance();
    if (!display.isStarted()) {
      log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be started first.");
      return -1;
    }
    InputBackend *input = platformInput();
    if (input != nullptr) {
      // One press and one release per stroke; holding is reported by polling.
      input->setKeyRepeat(false);
      log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
    } else {
      log.writeLog(
          "InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! Cannot disable "
          "keyboard repeat.");
    }
  }
  m_keys_held.reset();
  Manager::startUp();
  log.writeLog(5, "InputManager::startUp(): successfully started.");
  return 0;
}

// Key repeat can be turned back on only while the display still has its backend, so this manager
// has to stop before the display does.
void InputManager::shutDown() {
  LogManager &log = LogManager::getInstance();
  InputBackend *input = platformInput();
  if (input != nullptr) {
    input->setKeyRepeat(true);
    log.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
  }
  m_keys_held.reset();
  Manager::shutDown();
  log.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

// The cast is valid for any int because KeyboardKey has int as its fixed underlying type: 163
// (Delete) and -1 both pass through unchanged.
EventKeyboard InputManager::toEventKeyboard(int key) {
  EventKeyboard keyboard;
  keyboard.setKey(static_cast<KeyboardKey>(key));
  LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)", key, key);
  return keyboard;
}

// record() keeps the event only while a recording is open. Replayed events come through here as
// well, so a replay can be recorded in turn.
void InputManager::deliver(const EventKeyboard &keyboard) {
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
  if (InputBackend *input = platformInput()) {
    input->read(m_frame);
    for (const WindowEvent &ignored : m_frame.events) {
      if (ignored.kind != WindowEvent::CLOSED) continue;
      LogManager::getInstance().writeLog(
          "InputManager::getInput(): Window closed during the replay. Setting game over.");
      // Ends the game before replayStep() is called, so none of the recorded events of this step
      // are delivered.
      endGame();
      return;
    }
  }
  InputRecorder &recorder = InputRecorder::getInstance();
  // The loop keeps the returned vector alive until it ends. A recorded close stops it, and events
  // after the close are not delivered.
  for (const InputEvent &input : recorder.replayStep(stepCount())) {
    if (input.kind == InputEvent::CLOSE) {
      recorder.record(input);
      LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
      endGame();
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
      mouse.setMousePosition(input.position);
      deliver(mouse);
    }
  }
}

void InputManager::getInput() {
  // Tested before the headless check, so that a recording can drive a run that has no window.
  if (InputRecorder::getInstance().isReplaying()) {
    replayInput();
    return;
  }
  if (Config::getInstance().getHeadless()) return;
  InputBackend *input = platformInput();
  if (input == nullptr) {
    LogManager::getInstance().writeLog("InputManager::getInput(): DisplayManager unexpectedly returned null window!");
    return;
  }
  input->read(m_frame);
  deliverInput(m_frame);
}

void InputManager::deliverInput(const InputFrame &frame) {
  // Keys that went down during this frame count as held in it, however short
  // the press: a tap shorter than a frame still takes its step.
  std::bitset<KEY_VALUE_LIMIT> pressed_now;
  for (const WindowEvent &input : frame.events) {
    // Guards the two bitsets, whose index must lie in 0 to 255. A code outside that range, such as
    // -1 or 300, still gives its press and release events but is never tracked as held.
    bool known_key = input.code >= 0 && input.code < KEY_VALUE_LIMIT;
    switch (input.kind) {
      case WindowEvent::CLOSED:
        InputRecorder::getInstance().record(InputEvent::close());
        LogManager::getInstance().writeLog(1, "InputManager::getInput(): Window close event. Setting game over.");
        endGame();
        // Events earlier in the frame have been delivered by now; the later ones, the held buttons
        // and the held keys are skipped.
        return;
      case WindowEvent::KEY_PRESS:
      case WindowEvent::KEY_RELEASE: {
        bool press = input.kind == WindowEvent::KEY_PRESS;
        if (known_key) {
          m_keys_held[input.code] = press;
          if (press) pressed_now.set(input.code);
        }
        EventKeyboard keyboard = toEventKeyboard(input.code);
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
        mouse.setMouseButton(input.code >= LEFT && input.code <= MIDDLE ? static_cast<MouseButton>(input.code)
                                                                        : UNDEFINED_MOUSE_BUTTON);
        mouse.setMousePosition(cellsAt(input.x, input.y));
        deliver(mouse);
        break;
      }
      case WindowEvent::FOCUS_LOST:
        // pressed_now is left alone, so a key pressed earlier in this same frame is reported
        // released here and still gets its one KEY_DOWN below.
        releaseHeldKeys();
        break;
    }
  }

  // One event, placed once, serves every held button.
  EventMouse held;
  held.setMouseAction(PRESSED);
  held.setMousePosition(cellsAt(frame.pointer_x, frame.pointer_y));
  for (MouseButton button : {LEFT, RIGHT, MIDDLE}) {
    // Buttons come from the snapshot alone. A click that is over before the snapshot gives CLICKED
    // and no PRESSED.
    if (!frame.buttons_down[button]) continue;
    held.setMouseButton(button);
    deliver(held);
  }

  // The keymap drops keys that came up where the window could not see it.
  m_keys_held &= frame.keys_down;
  for (KeyboardKey key : POLL_ORDER) {
    // A tap within one frame sets both bits on the press and clears only m_keys_held on the
    // release, so the game gets KEY_PRESSED, KEY_RELEASED and then one KEY_DOWN. A key dropped by
    // the keymap alone gets neither a KEY_DOWN nor a KEY_RELEASED.
    if (!m_keys_held[key] && !pressed_now[key]) continue;
    EventKeyboard keyboard;
    keyboard.setKey(key);
    keyboard.setKeyboardAction(KEY_DOWN);
    deliver(keyboard);
  }
}

void InputManager::releaseHeldKeys() {
  // Walks all key values rather than POLL_ORDER, because F11, F12 and keys without a name can be
  // held too and need their release.
  for (int key = 0; key < KEY_VALUE_LIMIT; key++) {
    if (!m_keys_held[key]) continue;
    // Cleared before the delivery, so the key already counts as up while objects handle its
    // release.
    m_keys_held.reset(key);
    EventKeyboard keyboard;
    keyboard.setKey(static_cast<KeyboardKey>(key));
    keyboard.setKeyboardAction(KEY_RELEASED);
    deliver(keyboard);
  }
}

}  // namespace vt
