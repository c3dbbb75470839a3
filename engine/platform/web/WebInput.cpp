/*
 * Turns browser events into the engine's own: the callbacks below pass each one to the WebInput in
 * `listener`, which queues WindowEvents and tracks the keys and buttons held down. read() then
 * moves the queue into a frame and copies the held state beside it. Events reach an object only
 * after its start(), and the one started last receives them.
 */
#include "WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "vantor/display/DisplayManager.h"
#include "vantor/input/EventKeyboard.h"
#include "vantor/input/EventMouse.h"

namespace vt {

namespace {

// Keys the engine names, by the page's key code.
const struct {
  const char *code;
  int key;
} NAMED_KEYS[] = {
    {"Space", SPACE},           {"Enter", ENTER},           {"NumpadEnter", ENTER},      {"Escape", ESCAPE},
    {"Tab", TAB},               {"ArrowLeft", LEFTARROW},   {"ArrowRight", RIGHTARROW},  {"ArrowUp", UPARROW},
    {"ArrowDown", DOWNARROW},   {"Pause", PAUSE},           {"NumpadSubtract", MINUS},   {"NumpadAdd", PLUS},
    {"Backquote", TILDE},       {"Period", PERIOD},         {"Comma", COMMA},            {"Slash", SLASH},
    {"Equal", EQUAL},           {"Backslash", BACKSLASH},   {"NumpadMultiply", MULTIPLY}, {"Quote", QUOTE},
    {"Semicolon", SEMICOLON},   {"ControlLeft", LEFTCONTROL}, {"ControlRight", RIGHTCONTROL},
    {"ShiftLeft", LEFTSHIFT},   {"ShiftRight", RIGHTSHIFT}, {"Backspace", BACKSPACE},
    // Keys without an engine name get the value the desktop gives them.
    {"AltLeft", 136},           {"MetaLeft", 137},          {"AltRight", 140},           {"MetaRight", 141},
    {"ContextMenu", 142},       {"BracketLeft", 143},       {"BracketRight", 144},       {"Minus", 153},
    {"PageUp", 158},            {"PageDown", 159},          {"End", 160},                {"Home", 161},
    {"Insert", 162},            {"Delete", 163},            {"NumpadDivide", 167},
};

// The first key value of a run of keys named by a prefix and a number.
int numbered(const char *code, const char *prefix, int first_number, int last_number, int first_key) {
  // With prefix "F" and range 1 to 12, "F12" gives first_key + 11, while "F13" is out of range and
  // gives -1. Requiring a digit right after the prefix, and nothing after the number, rejects
  // names such as "NumpadAdd".
  std::size_t length = std::strlen(prefix);
  if (std::strncmp(code, prefix, length) != 0) return -1;
  const char *number = code + length;
  if (*number < '0' || *number > '9') return -1;
  int value = 0;
  for (; *number >= '0' && *number <= '9'; number++) value = value * 10 + (*number - '0');
  if (*number != '\0' || value < first_number || value > last_number) return -1;
  return first_key + value - first_number;
}

// The callbacks are registered without user data, so this pointer is how they find their object.
WebInput *listener = nullptr;

EM_BOOL keyEvent(int type, const EmscriptenKeyboardEvent *event, void *) {
  if (listener == nullptr) return EM_FALSE;
  // The event is filed before deciding who keeps it, so a shortcut left to the browser still
  // reaches the game. Returning EM_TRUE suppresses the browser's default action.
  listener->onKey(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat);
  // The page keeps its own shortcuts (reload, full screen, the browser's tools).
  if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
  // The engine knows these keys too, so without this test the last line would take them from the
  // browser.
  if (std::strcmp(event->code, "F5") == 0 || std::strcmp(event->code, "F11") == 0 ||
      std::strcmp(event->code, "F12") == 0)
    return EM_FALSE;
  return webKeyToKeyboardKey(event->code) >= 0 ? EM_TRUE : EM_FALSE;
}

EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent *event, void *) {
  if (listener == nullptr) return EM_FALSE;
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  // The page's buttons: 0 main, 1 middle, 2 secondary.
  int button = event->button == 0 ? LEFT : event->button == 2 ? RIGHT : event->button == 1 ? MIDDLE : -2;
  // Browsers report button 0 on a move, which would otherwise pass for the main button.
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) button = -1;
  listener->onMouse(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->targetX, event->targetY, width, height);
  return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL blurEvent(int, const EmscriptenFocusEvent *, void *) {
  if (listener != nullptr) listener->onBlur();
  return EM_FALSE;
}

// Registering a null callback removes the earlier one, so the same calls serve for both switching
// on and off.
void listen(bool on) {
  const char *window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  em_key_callback_func key = on ? keyEvent : nullptr;
  em_mouse_callback_func mouse = on ? mouseEvent : nullptr;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, key);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, key);
  emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, mouse);
  // Releases and moves are followed on the whole page, so a button let go
  // outside the canvas is not held for ever.
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, mouse);
  emscripten_set_mousemove_callback("#canvas", nullptr, EM_TRUE, mouse);
  emscripten_set_blur_callback(window, nullptr, EM_TRUE, on ? blurEvent : nullptr);
}

}  // namespace

int webKeyToKeyboardKey(const char *code) {
  for (const auto &entry : NAMED_KEYS)
    if (std::strcmp(entry.code, code) == 0) return entry.key;
  // Digits take two calls because 0 has its own base value: "Digit5" gives NUM1 + 4, and "Digit0"
  // fails the first range and gives NUM0.
  int key = numbered(code, "Digit", 1, 9, NUM1);
  if (key < 0) key = numbered(code, "Digit", 0, 0, NUM0);
  if (key < 0) key = numbered(code, "F", 1, 12, F1);
  if (key < 0) key = numbered(code, "F", 13, 15, 194);
  if (key < 0) key = numbered(code, "Numpad", 0, 9, 172);
  // Letters rely on consecutive key values from A on: "KeyD" gives A + 3.
  if (key < 0 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
    key = A + (code[3] - 'A');
  return key;
}

// Starting again drops queued events and held keys but does not register the callbacks twice.
void WebInput::start() {
  m_events.clear();
  m_keys_down.reset();
  m_buttons_down.reset();
  listener = this;
  if (!m_listening) listen(true);
  m_listening = true;
}

void WebInput::stop() {
  if (m_listening) listen(false);
  m_listening = false;
  if (listener == this) listener = nullptr;
}

void WebInput::read(InputFrame &frame) {
  frame.clear();
  // The queue is handed over once, while the held sets are copied and kept. A key held for ten
  // frames is down in each but pressed in one; a tap between two reads leaves both events and no
  // key down.
  frame.events.swap(m_events);
  m_events.clear();
  frame.keys_down = m_keys_down;
  frame.buttons_down = m_buttons_down;
  frame.pointer_x = m_pointer_x;
  frame.pointer_y = m_pointer_y;
}

void WebInput::setKeyRepeat(bool enabled) { m_key_repeat = enabled; }

void WebInput::onKey(const char *code, bool down, bool repeat) {
  int key = webKeyToKeyboardKey(code);
  // This also keeps the index within the bitset.
  if (key < 0 || key >= KEY_VALUE_LIMIT) return;
  // Only repeats are dropped; the first press has already marked the key as down.
  if (down && repeat && !m_key_repeat) return;
  m_keys_down[key] = down;
  WindowEvent event;
  event.kind = down ? WindowEvent::KEY_PRESS : WindowEvent::KEY_RELEASE;
  event.code = key;
  m_events.push_back(event);
}

void WebInput::onMouse(int button, bool down, double x, double y, double shown_width, double shown_height) {
  // A release may come from anywhere on the page: only the button counts.
  if (button != -1 && !down) {
    if (button >= 0 && button < BUTTON_VALUE_LIMIT) m_buttons_down[button] = false;
    return;
  }
  DisplayManager &display = DisplayManager::getInstance();
  // The canvas is shown scaled to fit the page: its events come in shown pixels.
  double sx = shown_width > 0 ? display.getHorizontalPixels() / shown_width : 1;
  // A canvas 768 pixels high shown at 384 gives a factor of 2, so y = 100 becomes 200. A shown
  // size of zero falls back to 1.
  double sy = shown_height > 0 ? display.getVerticalPixels() / shown_height : 1;
  m_pointer_x = static_cast<int>(x * sx + 0.5);
  m_pointer_y = static_cast<int>(y * sy + 0.5);
  WindowEvent event;
  event.x = m_pointer_x;
  event.y = m_pointer_y;
  if (button == -1) {
    event.kind = WindowEvent::MOUSE_MOVE;
    m_events.push_back(event);
    return;
  }
  if (button >= 0 && button < BUTTON_VALUE_LIMIT) m_buttons_down[button] = true;
  event.kind = WindowEvent::BUTTON_PRESS;
  // A button without an engine name is reported as -1 and is not marked as held.
  event.code = button >= 0 ? button : -1;
  m_events.push_back(event);
}

// Releases made while another window has the keyboard do not arrive here, so held keys would stay
// stuck. They are cleared without release events; FOCUS_LOST is the only sign.
void WebInput::onBlur() {
  m_keys_down.reset();
  m_buttons_down.reset();
  WindowEvent event;
  event.kind = WindowEvent::FOCUS_LOST;
  m_events.push_back(event);
}

}  // namespace vt
