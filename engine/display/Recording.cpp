/*
 * Turns a run's input into text and back, so that a run can be repeated step by step. InputTape
 * holds the state that lasts between steps: capture() reduces a step's events to the instructions
 * that change something, and play() expands instructions into events again. Both have to see the
 * steps in order, because each one starts from what the last left held. Recording keeps the
 * resulting lines with their header, writes them as text and loads them through RecordingReader.
 * WorldCheck gives a fingerprint of the world to compare between runs, and the name functions at
 * the end supply the spelling of keys and buttons.
 */
#include "Recording.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Config.h"
#include "InputManager.h"
#include "Object.h"
#include "ObjectList.h"
#include "RecordingReader.h"
#include "WorldManager.h"

namespace vt {

namespace {

// Indexed by the key's value.
const char *const KEY_NAMES[] = {
    "SPACE",     "ENTER",       "ESCAPE",       "TAB",       "LEFTARROW", "RIGHTARROW", "UPARROW",  "DOWNARROW",
    "PAUSE",     "MINUS",       "PLUS",         "TILDE",     "PERIOD",    "COMMA",      "SLASH",    "EQUAL",
    "BACKSLASH", "MULTIPLY",    "QUOTE",        "SEMICOLON", "LEFTCONTROL", "RIGHTCONTROL", "LEFTSHIFT",
    "RIGHTSHIFT", "F1",         "F2",           "F3",        "F4",        "F5",         "F6",       "F7",
    "F8",        "F9",          "F10",          "F11",       "F12",       "A",          "B",        "C",
    "D",         "E",           "F",            "G",         "H",         "I",          "J",        "K",
    "L",         "M",           "N",            "O",         "P",         "Q",          "R",        "S",
    "T",         "U",           "V",            "W",         "X",         "Y",          "Z",        "NUM1",
    "NUM2",      "NUM3",        "NUM4",         "NUM5",      "NUM6",      "NUM7",       "NUM8",     "NUM9",
    "NUM0",      "BACKSPACE",
};
const int NAMED_KEYS = sizeof KEY_NAMES / sizeof KEY_NAMES[0];
// This compares only the number of names with the enum, so two names in the wrong order would
// still pass. A new key needs its name at the position of its value.
static_assert(NAMED_KEYS == BACKSPACE + 1, "one name per engine key");

// Keys without a name arrive as their SFML code plus 97 (codes run from 0).
const int FIRST_UNNAMED_KEY = 97;
// The unnamed range is therefore 97 to 352, both ends included; keyFromName() refuses numbers
// outside it.
const int LAST_UNNAMED_KEY = 97 + 255;

// Indexed by the values LEFT to MIDDLE, as m_held_buttons is.
const char *const BUTTON_NAMES[] = {"LEFT", "RIGHT", "MIDDLE"};

// The settings that change what a run does: the world's size.
const char *const REPLAY_CONFIG_KEYS[] = {"window_horizontal_chars", "window_vertical_chars"};

// The cast to unsigned char is needed because toupper() is undefined for negative values other
// than EOF, which a plain char above 127 can be.
std::string upper(std::string text) {
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Enough digits that a float reads back exactly; no more than needed for
// the usual quarter and eighth cells.
std::string numberText(float value) {
  char text[32];
  // Nine significant digits identify any float, and %g drops trailing zeros: 12.125 becomes
  // "12.125", while 0.1f becomes "0.100000001".
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Keys and buttons share the words "hold" and "drop", so only the name after them tells which is
// meant: "hold LEFT" is a button, "hold LEFTARROW" a key. No key may therefore be given a button's
// name.
std::string opText(const InputOp &op) {
  switch (op.type) {
    case InputOp::PRESS:
      return "+" + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::RELEASE:
      return "-" + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::HOLD_KEY:
      return "hold " + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::DROP_KEY:
      return "drop " + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::MOVE:
      return "move " + numberText(op.position.getX()) + " " + numberText(op.position.getY());
    case InputOp::CLICK:
      return "click " + mouseButtonName(static_cast<MouseButton>(op.code)) + " " + numberText(op.position.getX()) + " " +
             numberText(op.position.getY());
    case InputOp::POINTER:
      return "pointer " + numberText(op.position.getX()) + " " + numberText(op.position.getY());
    case InputOp::HOLD_BUTTON:
      return "hold " + mouseButtonName(static_cast<MouseButton>(op.code));
    case InputOp::DROP_BUTTON:
      return "drop " + mouseButtonName(static_cast<MouseButton>(op.code));
    case InputOp::CLOSE:
      return "close";
  }
  return "";
}

}  // namespace

// --- InputEvent, InputOp, WorldCheck ----------------------------------------

InputEvent InputEvent::keyboard(KeyboardKey key, EventKeyboardAction action) {
  InputEvent event;
  event.kind = KEYBOARD;
  event.key = key;
  event.keyboard_action = action;
  return event;
}

InputEvent InputEvent::mouse(EventMouseAction action, MouseButton button, Vector position) {
  InputEvent event;
  event.kind = MOUSE;
  event.mouse_action = action;
  event.mouse_button = button;
  event.position = position;
  return event;
}

InputEvent InputEvent::close() {
  InputEvent event;
  event.kind = CLOSE;
  return event;
}

// Fields that don't belong to the kind are ignored. Positions must match exactly, without
// tolerance, since capture() relies on this to prove that a step is reproduced.
bool InputEvent::operator==(const InputEvent &other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case KEYBOARD:
      return key == other.key && keyboard_action == other.keyboard_action;
    case MOUSE:
      return mouse_action == other.mouse_action && mouse_button == other.mouse_button &&
             position.getX() == other.position.getX() && position.getY() == other.position.getY();
    case CLOSE:
      return true;
  }
  return false;
}

bool InputOp::operator==(const InputOp &other) const {
  bool positioned = type == MOVE || type == CLICK || type == POINTER;
  return type == other.type && (type == CLOSE || code == other.code) &&
         (!positioned ||
          (position.getX() == other.position.getX() && position.getY() == other.position.getY()));
}

WorldCheck WorldCheck::ofWorld() {
  WorldCheck check;
  // The 32-bit FNV-1a starting value. A world without objects keeps it as its hash, with a count
  // of 0.
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](const void *data, std::size_t size) {
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < size; i++) {
      hash ^= bytes[i];
      hash *= 16777619u;
    }
  };
  // The hash depends on the order of this list, so the same objects in another order give another
  // fingerprint.
  ObjectList objects = WorldManager::getInstance().getAllObjects(true);
  for (const Object *object : objects) {
    std::string type = object->getType();
    // The extra byte is the string's closing zero, which marks where the type ends and the
    // position's bytes begin.
    mix(type.c_str(), type.size() + 1);
    // Thousandths of a cell: a sign of zero or a last bit of rounding is no
    // difference worth reporting.
    long long where[2] = {std::llround(object->getPosition().getX() * 1000.0),
                          std::llround(object->getPosition().getY() * 1000.0)};
    mix(where, sizeof where);
    check.count++;
  }
  check.hash = hash;
  return check;
}

// --- InputTape --------------------------------------------------------------

void InputTape::reset() {
  m_held_keys.clear();
  m_pressed_this_step.clear();
  for (bool &held : m_held_buttons) held = false;
  m_pointer = Vector();
}

// Works in two phases: the instructions run in order and may queue events, then the events for
// everything held are added from the state they leave. The held state carries over to the next
// call, but the set of keys pressed in this step starts empty each time.
std::vector<InputEvent> InputTape::play(const std::vector<InputOp> &ops) {
  std::vector<InputEvent> events;
  m_pressed_this_step.clear();
  for (const InputOp &op : ops) {
    switch (op.type) {
      case InputOp::PRESS:
        events.push_back(InputEvent::keyboard(static_cast<KeyboardKey>(op.code), KEY_PRESSED));
        m_held_keys.insert(op.code);
        m_pressed_this_step.insert(op.code);
        break;
      case InputOp::RELEASE:
        events.push_back(InputEvent::keyboard(static_cast<KeyboardKey>(op.code), KEY_RELEASED));
        // The key stays in m_pressed_this_step, so "+A -A" in one step gives KEY_PRESSED,
        // KEY_RELEASED and still one KEY_DOWN, and nothing for A in the next step.
        m_held_keys.erase(op.code);
        break;
      case InputOp::HOLD_KEY:
        m_held_keys.insert(op.code);
        break;
      case InputOp::DROP_KEY:
        m_held_keys.erase(op.code);
        // Unlike a release, a drop also cancels this step's KEY_DOWN: "+A drop A" yields
        // KEY_PRESSED alone.
        m_pressed_this_step.erase(op.code);
        break;
      case InputOp::MOVE:
        events.push_back(InputEvent::mouse(MOVED, UNDEFINED_MOUSE_BUTTON, op.position));
        m_pointer = op.position;
        break;
      case InputOp::CLICK:
        events.push_back(InputEvent::mouse(CLICKED, static_cast<MouseButton>(op.code), op.position));
        m_pointer = op.position;
        break;
      case InputOp::POINTER:
        m_pointer = op.position;
        break;
      case InputOp::HOLD_BUTTON:
      case InputOp::DROP_BUTTON:
        // The range test keeps codes such as that of "NONE" from indexing outside the
        // three-element array; they change nothing.
        if (op.code >= LEFT && op.code <= MIDDLE) m_held_buttons[op.code] = op.type == InputOp::HOLD_BUTTON;
        break;
      case InputOp::CLOSE:
        // A closed window's input ends at once, held keys and all.
        events.push_back(InputEvent::close());
        return events;
    }
  }
  // All held buttons report the pointer's final place in this step, even if it moved after a
  // button was held.
  for (int button = LEFT; button <= MIDDLE; button++)
    if (m_held_buttons[button]) events.push_back(InputEvent::mouse(PRESSED, static_cast<MouseButton>(button), m_pointer));
  // The sets are sorted by key value, so the order has to come from heldKeyOrder(). A held key
  // that isn't in that order gives no KEY_DOWN.
  for (KeyboardKey key : heldKeyOrder())
    if (m_held_keys.count(key) != 0 || m_pressed_this_step.count(key) != 0)
      events.push_back(InputEvent::keyboard(key, KEY_DOWN));
  return events;
}

// Runs play() backwards: the leading events each become one instruction, and the rest is compared
// with what play() would add by itself, so that only differences are written. The tape isn't
// changed, and events that fit neither phase are passed over for capture() to detect.
std::vector<InputOp> InputTape::guess(const std::vector<InputEvent> &events) const {
  std::vector<InputOp> ops;
  // What play() would hold after the queued events.
  std::set<int> held = m_held_keys;
  // Kept apart from held, as in play(), because a key pressed and released within the step still
  // implies a KEY_DOWN.
  std::set<int> pressed;
  Vector pointer = m_pointer;
  std::size_t i = 0;
  for (; i < events.size(); i++) {
    const InputEvent &event = events[i];
    InputOp op;
    if (event.kind == InputEvent::CLOSE) {
      op.type = InputOp::CLOSE;
      ops.push_back(op);
      return ops;
    }
    if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_PRESSED) {
      op.type = InputOp::PRESS;
      op.code = event.key;
      held.insert(event.key);
      pressed.insert(event.key);
    } else if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_RELEASED) {
      op.type = InputOp::RELEASE;
      op.code = event.key;
      held.erase(event.key);
    } else if (event.kind == InputEvent::MOUSE && event.mouse_action == MOVED) {
      op.type = InputOp::MOVE;
      op.position = pointer = event.position;
    } else if (event.kind == InputEvent::MOUSE && event.mouse_action == CLICKED) {
      op.type = InputOp::CLICK;
      op.code = event.mouse_button;
      op.position = pointer = event.position;
    } else {
      // The index stays on this event, so the second loop starts with it.
      break;  // the held phase begins
    }
    ops.push_back(op);
  }

  bool buttons[3] = {false, false, false};
  std::set<int> keys;
  for (std::size_t j = i; j < events.size(); j++) {
    const InputEvent &event = events[j];
    if (event.kind == InputEvent::MOUSE && event.mouse_action == PRESSED && event.mouse_button >= LEFT &&
        event.mouse_button <= MIDDLE) {
      // Only the first held button can move the pointer, because play() reports all of them at one
      // place. With the pointer at (3, 4) and a first PRESSED at (5, 4), "pointer 5 4" is added; a
      // second button elsewhere can't be expressed and makes capture() fail.
      if (!buttons[LEFT] && !buttons[RIGHT] && !buttons[MIDDLE] &&
          (event.position.getX() != pointer.getX() || event.position.getY() != pointer.getY())) {
        InputOp op;
        op.type = InputOp::POINTER;
        op.position = event.position;
        ops.push_back(op);
      }
      buttons[event.mouse_button] = true;
    } else if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_DOWN) {
      keys.insert(event.key);
    }
  }
  for (int button = LEFT; button <= MIDDLE; button++) {
    // A button that was already held and still is needs no instruction.
    if (buttons[button] == m_held_buttons[button]) continue;
    InputOp op;
    op.type = buttons[button] ? InputOp::HOLD_BUTTON : InputOp::DROP_BUTTON;
    op.code = button;
    ops.push_back(op);
  }
  for (KeyboardKey key : heldKeyOrder()) {
    // True when play() would send KEY_DOWN without further help. If A is held but its KEY_DOWN is
    // absent, "drop A" is added; if KEY_DOWN comes for a key that isn't held, "hold" is added.
    bool implied = held.count(key) != 0 || pressed.count(key) != 0;
    bool wanted = keys.count(key) != 0;
    if (implied == wanted) continue;
    InputOp op;
    op.type = wanted ? InputOp::HOLD_KEY : InputOp::DROP_KEY;
    op.code = key;
    ops.push_back(op);
  }
  return ops;
}

int InputTape::capture(const std::vector<InputEvent> &events, std::vector<InputOp> &ops) {
  ops = guess(events);
  // The guess is right only if playing it gives the very same events.
  InputTape trial = *this;
  // The trial runs on a copy, so a failure leaves the tape as it was. It fails, for instance, when
  // KEY_DOWN events come in another order than heldKeyOrder() or when events follow a close.
  if (trial.play(ops) != events) return -1;
  *this = trial;
  return 0;
}

// --- Recording --------------------------------------------------------------

const char *const Recording::MAGIC = "vantor-recording 1";

bool Recording::isReplayConfigKey(const std::string &key) {
  for (const char *allowed : REPLAY_CONFIG_KEYS)
    if (key == allowed) return true;
  return false;
}

bool Recording::hasSeed() const { return m_has_seed; }
int Recording::getSeed() const { return m_seed; }
void Recording::setSeed(int seed) {
  m_has_seed = true;
  m_seed = seed;
}
std::string Recording::getConfig() const { return m_config; }
int Recording::getCheckInterval() const { return m_check_interval; }
// Negative intervals become 0, which means no checks and leaves the header line out.
void Recording::setCheckInterval(int steps) { m_check_interval = steps < 0 ? 0 : steps; }
const std::vector<RecordingLine> &Recording::getLines() const { return m_lines; }
int Recording::getLastStep() const { return m_lines.empty() ? -1 : m_lines.back().step; }

int Recording::setConfig(const std::string &items, std::string *problem) {
  // Returns -1 so that callers can report and leave in one statement; problem may be null.
  auto refuse = [problem](const std::string &why) {
    if (problem != nullptr) *problem = why;
    return -1;
  };
  // key:value, items; the last comma may be left out.
  std::size_t start = 0;
  // Each pass takes the text up to the next comma. An empty item, as in ",,", has no colon and is
  // refused, whereas empty items as a whole skip the loop and clear the configuration.
  while (start < items.size()) {
    std::size_t comma = items.find(',', start);
    if (comma == std::string::npos) comma = items.size();
    std::string item = items.substr(start, comma - start);
    std::size_t colon = item.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == item.size() ||
        !isReplayConfigKey(item.substr(0, colon)))
      return refuse("'config' takes items key:value, of the keys window_horizontal_chars and "
                    "window_vertical_chars");
    // The sizes the configuration itself accepts, written as the recorder
    // writes them.
    std::string value = item.substr(colon + 1);
    // The limit of five digits keeps strtol() far from overflow, and signs or spaces fail the
    // digit test. Such values become size 0 and so meet the same refusal as a real 0.
    bool digits = value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
    long size = digits ? std::strtol(value.c_str(), nullptr, 10) : 0;
    if (size < 1 || size > MAX_WINDOW_CHARS)
      return refuse("'config': " + item.substr(0, colon) + " must be a whole number of cells from 1 to " +
                    std::to_string(MAX_WINDOW_CHARS) + ", not '" + value + "'");
    start = comma + 1;
  }
  // Stored only after every item has passed, so a refusal leaves the old configuration in place.
  m_config = items;
  if (!m_config.empty() && m_config.back() != ',') m_config += ',';
  return 0;
}

int Recording::addLine(const RecordingLine &line) {
  // Steps must strictly increase: after step 10, another 10 is refused and 11 is accepted.
  // getLastStep() depends on this order.
  if (line.step < 0 || line.step > MAX_STEP || (!m_lines.empty() && line.step <= m_lines.back().step)) return -1;
  m_lines.push_back(line);
  return 0;
}

std::string Recording::headerText() const {
  std::string text = std::string(MAGIC) + "\n";
  // The flag decides, not the value, so a seed of 0 is written too.
  if (m_has_seed) text += "seed " + std::to_string(m_seed) + "\n";
  if (!m_config.empty()) text += "config " + m_config + "\n";
  if (m_check_interval > 0) text += "check-every " + std::to_string(m_check_interval) + "\n";
  return text;
}

// Step 12 with W pressed, a move and a check reads "12 +W move 3 4.5 check 7 0000beef". The hash
// is padded to eight hex digits.
std::string Recording::lineText(const RecordingLine &line) {
  std::string text = std::to_string(line.step);
  for (const InputOp &op : line.ops) text += " " + opText(op);
  if (line.has_check) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(line.check.hash));
    text += " check " + std::to_string(line.check.count) + " " + hash;
  }
  return text + "\n";
}

std::string Recording::toText() const {
  std::string text = headerText();
  for (const RecordingLine &line : m_lines) text += lineText(line);
  return text;
}

int Recording::write(const std::string &path) const {
  // Lies beside the target, so the rename stays within one directory.
  std::string temporary = path + ".tmp";
  {
    // Binary mode keeps line feeds as they are on every platform. The enclosing block closes the
    // file before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return -1;
    file << toText();
    // Forces buffered text out, so that a write error such as a full disk shows in the test below,
    // before the rename replaces an earlier recording.
    file.flush();
    if (!file) {
      std::remove(temporary.c_str());
      return -1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return -1;
  }
  return 0;
}

int Recording::read(const std::string &path, std::string &error) {
  RecordingReader reader;
  if (reader.open(path, error) != 0) return -1;
  return readAll(reader, error);
}

int Recording::parse(const std::string &text, std::string &error, const std::string &where) {
  RecordingReader reader;
  if (reader.openText(text, error, where) != 0) return -1;
  return readAll(reader, error);
}

int Recording::readAll(RecordingReader &reader, std::string &error) {
  // Everything is read into a fresh recording first: a file refused at its
  // last line leaves this one as it was.
  Recording fresh = reader.getHeader();
  RecordingLine line;
  // next() gives 1 for each line read and 0 at the end; any other value is a failure.
  int result = 0;
  while ((result = reader.next(line, error)) == 1) fresh.m_lines.push_back(line);
  if (result != 0) return -1;
  *this = std::move(fresh);
  return 0;
}

// --- key names --------------------------------------------------------------

std::string keyName(KeyboardKey key) {
  // Values outside the table, negative ones included, are written as numbers: 120 becomes
  // "KEY120".
  if (key >= 0 && key < NAMED_KEYS) return KEY_NAMES[key];
  return "KEY" + std::to_string(static_cast<int>(key));
}

KeyboardKey keyFromName(const std::string &name) {
  std::string wanted = upper(name);
  for (int key = 0; key < NAMED_KEYS; key++)
    if (wanted == KEY_NAMES[key]) return static_cast<KeyboardKey>(key);
  // "KEY" and the value in plain digits.
  std::string digits = wanted.compare(0, 3, "KEY") == 0 ? wanted.substr(3) : std::string();
  // At most nine digits always fit an int, so atoi() can't overflow.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return UNDEFINED_KEY;
  int value = std::atoi(digits.c_str());
  // "key120" gives 120, but "KEY5" gives UNDEFINED_KEY, because numbers below 97 aren't accepted
  // in this form.
  return value >= FIRST_UNNAMED_KEY && value <= LAST_UNNAMED_KEY ? static_cast<KeyboardKey>(value) : UNDEFINED_KEY;
}

std::string mouseButtonName(MouseButton button) {
  return button >= LEFT && button <= MIDDLE ? BUTTON_NAMES[button] : std::string("NONE");
}

int mouseButtonFromName(const std::string &name) {
  std::string wanted = upper(name);
  for (int button = LEFT; button <= MIDDLE; button++)
    if (wanted == BUTTON_NAMES[button]) return button;
  // -2 lets a caller tell an unknown name from a valid "NONE", which is why the function returns
  // int rather than MouseButton.
  return wanted == "NONE" ? UNDEFINED_MOUSE_BUTTON : -2;
}

}  // namespace vt
