#include "TerminalInput.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "vantor/input/EventKeyboard.h"
#include "vantor/input/EventMouse.h"

namespace vt {

namespace {

// A lone Escape byte is the Escape key once this long has passed with no
// sequence following it.
const long long ESCAPE_WAIT = 25;
// A sequence longer than this is not one the input knows: it is dropped.
const std::size_t LONGEST_SEQUENCE = 64;
// First repeats and repeat intervals outside these bounds are not learned
// from: a second tap, or a hold interrupted by a slow connection.
const long long SHORTEST_DELAY = 150;
const long long LONGEST_DELAY = 2000;
const long long SHORTEST_INTERVAL = 10;
const long long LONGEST_INTERVAL = 500;

long long steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The fields of a control sequence's parameters: "1;5:3" is {{1}, {5, 3}};
// an empty field or sub-field is -1.
std::vector<std::vector<int>> fields(const std::string &parameters) {
  std::vector<std::vector<int>> result(1);
  std::string number;
  auto end_number = [&]() {
    result.back().push_back(number.empty() ? -1 : std::atoi(number.substr(0, 9).c_str()));
    number.clear();
  };
  for (char c : parameters) {
    if (c == ';') {
      end_number();
      result.emplace_back();
    } else if (c == ':') {
      end_number();
    } else if (c >= '0' && c <= '9') {
      number += c;
    }
  }
  end_number();
  return result;
}

int field(const std::vector<std::vector<int>> &all, std::size_t index, std::size_t sub, int fallback) {
  if (index >= all.size() || sub >= all[index].size() || all[index][sub] < 0) return fallback;
  return all[index][sub];
}

// Keys of the keyboard enhancement protocol beyond the characters, by their
// code: the keypad, the modifiers and a few more. Keys the engine does not
// name get the values the desktop gives them.
int enhancedKey(int code) {
  if (code >= 57399 && code <= 57408) return 172 + (code - 57399);  // keypad digits
  if (code >= 57376 && code <= 57378) return 194 + (code - 57376);  // F13 to F15
  switch (code) {
    case 9: return TAB;
    case 13: return ENTER;
    case 27: return ESCAPE;
    case 127: return BACKSPACE;
    case 57362: return PAUSE;
    case 57363: return 142;  // menu
    case 57409: return PERIOD;
    case 57410: return 167;  // keypad divide
    case 57411: return MULTIPLY;
    case 57412: return MINUS;
    case 57413: return PLUS;
    case 57414: return ENTER;
    case 57415: return EQUAL;
    case 57441: return LEFTSHIFT;
    case 57442: return LEFTCONTROL;
    case 57443: return 136;  // left alt
    case 57444: return 137;  // left system key
    case 57447: return RIGHTSHIFT;
    case 57448: return RIGHTCONTROL;
    case 57449: return 140;  // right alt
    case 57450: return 141;  // right system key
    default: break;
  }
  if (code > 0 && code < 128) return terminalCharacterKey(static_cast<unsigned char>(code));
  return -1;
}

// Keys sent as "CSI number ~".
int tildeKey(int number) {
  switch (number) {
    case 1: case 7: return 161;  // home
    case 2: return 162;          // insert
    case 3: return 163;          // delete
    case 4: case 8: return 160;  // end
    case 5: return 158;          // page up
    case 6: return 159;          // page down
    case 11: return F1;
    case 12: return F2;
    case 13: return F3;
    case 14: return F4;
    case 15: return F5;
    case 17: return F6;
    case 18: return F7;
    case 19: return F8;
    case 20: return F9;
    case 21: return F10;
    case 23: return F11;
    case 24: return F12;
    case 29: return 142;  // menu
    default: return -1;
  }
}

// Keys sent as a sequence ending in a letter: arrows, home, end, F1 to F4.
int letterKey(char final_byte) {
  switch (final_byte) {
    case 'A': return UPARROW;
    case 'B': return DOWNARROW;
    case 'C': return RIGHTARROW;
    case 'D': return LEFTARROW;
    case 'H': return 161;
    case 'F': return 160;
    case 'P': return F1;
    case 'Q': return F2;
    case 'R': return F3;
    case 'S': return F4;
    case 'M': return ENTER;  // the keypad's Enter in application mode
    default: return -1;
  }
}

}  // namespace

int terminalCharacterKey(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return A + (ch - 'a');
  if (ch >= 'A' && ch <= 'Z') return A + (ch - 'A');
  if (ch >= '1' && ch <= '9') return NUM1 + (ch - '1');
  switch (ch) {
    case '0': case ')': return NUM0;
    case ' ': return SPACE;
    case '.': case '>': return PERIOD;
    case ',': case '<': return COMMA;
    case '/': case '?': return SLASH;
    case '=': return EQUAL;
    case '\\': case '|': return BACKSLASH;
    case '*': return MULTIPLY;
    case '\'': case '"': return QUOTE;
    case ';': case ':': return SEMICOLON;
    case '-': case '_': return MINUS;
    case '+': return PLUS;
    case '`': case '~': return TILDE;
    case '[': case '{': return 143;
    case ']': case '}': return 144;
    // The shifted digits of the common layout.
    case '!': return NUM1;
    case '@': return NUM2;
    case '#': return NUM3;
    case '$': return NUM4;
    case '%': return NUM5;
    case '^': return NUM6;
    case '&': return NUM7;
    case '(': return NUM9;
    default: return -1;
  }
}

void TerminalInput::setGeometry(int column_offset, int row_offset, float cell_width, float cell_height) {
  m_column_offset = column_offset;
  m_row_offset = row_offset;
  m_cell_width = cell_width;
  m_cell_height = cell_height;
}

void TerminalInput::attach(int fd) { m_fd = fd; }

void TerminalInput::reset() {
  m_pending.clear();
  m_events.clear();
  for (HeldKey &held : m_keys) held = HeldKey();
  m_buttons_down.reset();
  m_hung_up = false;
  m_suspend_asked = false;
  m_enhancement_offered = false;
  m_releases_reported = false;
  m_last_key = -1;
}

void TerminalInput::setReleasesReported(bool reported) { m_releases_reported = reported; }
bool TerminalInput::enhancementOffered() const { return m_enhancement_offered; }

bool TerminalInput::takeSuspend() {
  bool asked = m_suspend_asked;
  m_suspend_asked = false;
  return asked;
}
void TerminalInput::setKeyRepeat(bool enabled) { m_key_repeat = enabled; }
int TerminalInput::getRepeatDelay() const { return m_repeat_delay; }
int TerminalInput::getRepeatInterval() const { return m_repeat_interval; }

void TerminalInput::push(WindowEvent::Kind kind, int code, int x, int y) {
  WindowEvent event;
  event.kind = kind;
  event.code = code;
  event.x = x;
  event.y = y;
  m_events.push_back(event);
}

void TerminalInput::hangUp() {
  if (m_hung_up) return;
  m_hung_up = true;
  push(WindowEvent::CLOSED);
}

void TerminalInput::read(InputFrame &frame) {
  // Without a descriptor, time is what feed() and tick() were told.
  if (m_fd >= 0) {
    long long now = steadyMilliseconds();
    readDescriptor(now);
    tick(now);
  }
  frame.clear();
  frame.events.swap(m_events);
  m_events.clear();
  for (int key = 0; key < KEY_VALUE_LIMIT; key++) frame.keys_down[key] = m_keys[key].down;
  frame.buttons_down = m_buttons_down;
  frame.pointer_x = m_pointer_x;
  frame.pointer_y = m_pointer_y;
}

void TerminalInput::readDescriptor(long long now) {
  char buffer[4096];
  for (;;) {
    pollfd ready{m_fd, POLLIN, 0};
    int polled = poll(&ready, 1, 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return;
    if ((ready.revents & (POLLERR | POLLNVAL)) != 0) {
      hangUp();
      return;
    }
    ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      // Readable with nothing to read: the terminal is gone.
      hangUp();
      return;
    }
    feed(buffer, static_cast<std::size_t>(got), now);
    if (static_cast<std::size_t>(got) < sizeof buffer) return;
  }
}

void TerminalInput::feed(const char *bytes, std::size_t count, long long now) {
  if (m_pending.empty()) m_pending_since = now;
  m_pending.append(bytes, count);
  parse(now);
}

void TerminalInput::tick(long long now) {
  if (!m_pending.empty() && m_pending[0] == '\x1b' && now - m_pending_since >= ESCAPE_WAIT) {
    // Nothing completed the sequence: a lone Escape is the key, and what
    // follows it is read on its own.
    m_pending.erase(0, 1);
    key(ESCAPE, PRESS, false, now);
    m_pending_since = now;
    parse(now);
  }
  for (int code = 0; code < KEY_VALUE_LIMIT; code++) {
    HeldKey &held = m_keys[code];
    if (held.down && !held.exact && held.deadline <= now) release(code);
  }
}

void TerminalInput::parse(long long now) {
  std::size_t at = 0;
  while (at < m_pending.size()) {
    unsigned char c = static_cast<unsigned char>(m_pending[at]);
    if (c == 0x1b) {
      std::size_t used = escapeSequence(at, now);
      if (used == 0) break;
      at += used;
      continue;
    }
    at++;
    switch (c) {
      case 0x03:
        // Ctrl+C: the terminal's way of closing, as a window's close button.
        push(WindowEvent::CLOSED);
        break;
      case 0x1a:
        // Ctrl+Z: the terminal's way of suspending a program.
        m_suspend_asked = true;
        break;
      case '\r':
      case '\n':
        key(ENTER, PRESS, false, now);
        break;
      case '\t':
        key(TAB, PRESS, false, now);
        break;
      case 0x7f:
      case 0x08:
        key(BACKSPACE, PRESS, false, now);
        break;
      default: {
        int code = terminalCharacterKey(c);
        if (code >= 0) key(code, PRESS, false, now);
        break;
      }
    }
  }
  m_pending.erase(0, at);
  if (!m_pending.empty() && at > 0) m_pending_since = now;
}

std::size_t TerminalInput::escapeSequence(std::size_t at, long long now) {
  std::size_t size = m_pending.size();
  if (at + 1 >= size) return 0;
  char kind = m_pending[at + 1];
  if (kind == '\x1b') {
    // Escape pressed twice, or Escape then a sequence.
    key(ESCAPE, PRESS, false, now);
    return 1;
  }
  if (kind == 'O') {
    if (at + 2 >= size) return 0;
    int code = letterKey(m_pending[at + 2]);
    if (code >= 0) key(code, PRESS, false, now);
    return 3;
  }
  if (kind != '[') {
    // Alt with a key: the key.
    return 1;
  }
  std::size_t end = at + 2;
  while (end < size) {
    unsigned char c = static_cast<unsigned char>(m_pending[end]);
    if (c >= 0x40 && c <= 0x7e) break;
    if (c < 0x20 || c > 0x3f) {
      // Not a control sequence after all: dropped up to here.
      return end - at;
    }
    end++;
  }
  if (end >= size) {
    if (size - at > LONGEST_SEQUENCE) return size - at;
    return 0;
  }
  controlSequence(m_pending.substr(at + 2, end - at - 2), m_pending[end], now);
  return end + 1 - at;
}

void TerminalInput::controlSequence(const std::string &parameters, char final_byte, long long now) {
  char marker = parameters.empty() ? '\0' : parameters[0];
  if (marker == '<') {
    if (final_byte == 'M' || final_byte == 'm') mouse(parameters.substr(1), final_byte);
    return;
  }
  if (marker == '?') {
    // The answer to the keyboard enhancement query; other answers (the
    // device attributes sent after it) need nothing.
    if (final_byte == 'u') m_enhancement_offered = true;
    return;
  }
  if (marker == '>' || marker == '=') return;
  if (parameters.empty() && final_byte == 'O') {
    // The terminal lost the focus: keys let go there are never reported.
    for (int code = 0; code < KEY_VALUE_LIMIT; code++)
      if (m_keys[code].down) release(code);
    push(WindowEvent::FOCUS_LOST);
    return;
  }
  if (parameters.empty() && final_byte == 'I') return;

  std::vector<std::vector<int>> all = fields(parameters);
  int modifiers = field(all, 1, 0, 1) - 1;
  int event_type = field(all, 1, 1, 1);
  Stroke stroke = event_type == 3 ? RELEASE : event_type == 2 ? REPEAT : PRESS;
  // Sequences with an event type, or any key while the protocol is on, are
  // the terminal's own account of the key.
  bool exact = m_releases_reported || field(all, 1, 1, -1) > 0;
  int code = -1;
  if (final_byte == 'u') {
    int number = field(all, 0, 0, -1);
    if ((modifiers & 4) != 0 && (number == 'c' || number == 'C')) {
      if (stroke == PRESS) push(WindowEvent::CLOSED);
      return;
    }
    if ((modifiers & 4) != 0 && (number == 'z' || number == 'Z')) {
      if (stroke == PRESS) m_suspend_asked = true;
      return;
    }
    code = enhancedKey(number);
  } else if (final_byte == '~') {
    code = tildeKey(field(all, 0, 0, -1));
  } else {
    code = letterKey(final_byte);
  }
  if (code >= 0) key(code, stroke, exact, now);
}

void TerminalInput::pointerAt(int terminal_column, int terminal_row) {
  // Reports count from 1; a cell's position is its top-left corner, which
  // is where a character drawn at that whole position appears.
  int column = terminal_column - 1 - m_column_offset;
  int row = terminal_row - 1 - m_row_offset;
  m_pointer_x = static_cast<int>(std::lround(static_cast<double>(column) * m_cell_width));
  m_pointer_y = static_cast<int>(std::lround(static_cast<double>(row) * m_cell_height));
}

void TerminalInput::mouse(const std::string &parameters, char final_byte) {
  std::vector<std::vector<int>> all = fields(parameters);
  int code = field(all, 0, 0, -1);
  int column = field(all, 1, 0, -1);
  int row = field(all, 2, 0, -1);
  if (code < 0 || column < 1 || row < 1) return;
  if ((code & 64) != 0) return;  // the wheel
  pointerAt(column, row);
  int low = code & 3;
  int button = low == 0 ? LEFT : low == 1 ? MIDDLE : low == 2 ? RIGHT : -1;
  if ((code & 32) != 0) {
    push(WindowEvent::MOUSE_MOVE, -1, m_pointer_x, m_pointer_y);
    return;
  }
  if (final_byte == 'm') {
    if (button >= 0) m_buttons_down[button] = false;
    return;
  }
  if (button < 0) return;
  m_buttons_down[button] = true;
  push(WindowEvent::BUTTON_PRESS, button, m_pointer_x, m_pointer_y);
}

void TerminalInput::release(int code) {
  HeldKey &held = m_keys[code];
  if (!held.down) return;
  held.down = false;
  push(WindowEvent::KEY_RELEASE, code);
}

void TerminalInput::key(int code, Stroke stroke, bool exact, long long now) {
  if (code < 0 || code >= KEY_VALUE_LIMIT) return;
  HeldKey &held = m_keys[code];
  if (exact) {
    if (stroke == RELEASE) {
      release(code);
      return;
    }
    if (held.down) {
      if (m_key_repeat) push(WindowEvent::KEY_PRESS, code);
      return;
    }
    held = HeldKey();
    held.down = true;
    held.exact = true;
    push(WindowEvent::KEY_PRESS, code);
    return;
  }

  // The held-key rule, for terminals that send no releases.
  if (stroke == RELEASE) return;
  if (code != m_last_key) {
    for (int other = 0; other < KEY_VALUE_LIMIT; other++)
      if (other != code && m_keys[other].down && !m_keys[other].exact) release(other);
  }
  // A key whose first hold ran out before its first repeat came is still
  // being held when that repeat comes: the terminal's delay is longer than
  // the rule thought.
  bool first_repeat_late =
      !held.down && held.awaiting_first_repeat && now - held.pressed_at <= LONGEST_DELAY;
  bool repeat = code == m_last_key && (held.down || first_repeat_late);
  m_last_key = code;
  if (!repeat) {
    held = HeldKey();
    held.down = true;
    held.awaiting_first_repeat = true;
    held.pressed_at = held.last_seen = now;
    held.deadline = now + m_repeat_delay + m_repeat_interval;
    push(WindowEvent::KEY_PRESS, code);
    return;
  }
  if (held.awaiting_first_repeat) {
    long long delay = now - held.pressed_at;
    if (delay >= SHORTEST_DELAY && delay <= LONGEST_DELAY) m_repeat_delay = static_cast<int>(delay);
    held.awaiting_first_repeat = false;
  } else {
    long long interval = now - held.last_seen;
    if (interval >= SHORTEST_INTERVAL && interval <= LONGEST_INTERVAL)
      m_repeat_interval = static_cast<int>((3 * m_repeat_interval + interval + 2) / 4);
  }
  held.last_seen = now;
  held.deadline = now + 2 * m_repeat_interval + 25;
  if (!held.down) {
    // The repeat came after the hold had run out: held again from here.
    held.down = true;
    push(WindowEvent::KEY_PRESS, code);
  } else if (m_key_repeat) {
    push(WindowEvent::KEY_PRESS, code);
  }
}

}  // namespace vt
