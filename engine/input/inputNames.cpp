/*
 * Turns key and mouse button values into the words recordings use, and back again. Both directions
 * share one table per device, so a word written from a table reads back as the same value. Writing
 * indexes the table by value; reading upper-cases the text and searches the table in order. Keys
 * outside the table fall back to a number after "KEY". Nothing here changes shared state.
 */
#include "vantor/input/inputNames.h"

#include <cctype>
#include <cstdlib>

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
// Catches a missing or extra name, but not two swapped ones: the order must be kept by hand.
static_assert(NAMED_KEYS == BACKSPACE + 1, "one name per engine key");

// Keys without a name arrive as their SFML code plus 97 (codes run from 0).
const int FIRST_UNNAMED_KEY = 97;
const int LAST_UNNAMED_KEY = 97 + 255;

const char *const BUTTON_NAMES[] = {"LEFT", "RIGHT", "MIDDLE"};

// The cast to unsigned char matters: toupper() is undefined for negative char values other than
// EOF.
std::string upper(std::string text) {
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string keyName(KeyboardKey key) {
  if (key >= 0 && key < NAMED_KEYS) return KEY_NAMES[key];
  return "KEY" + std::to_string(static_cast<int>(key));
}

KeyboardKey keyFromName(const std::string &name) {
  std::string wanted = upper(name);
  for (int key = 0; key < NAMED_KEYS; key++)
    if (wanted == KEY_NAMES[key]) return static_cast<KeyboardKey>(key);
  // "KEY" and the value in plain digits.
  std::string digits = wanted.compare(0, 3, "KEY") == 0 ? wanted.substr(3) : std::string();
  // At most nine digits keeps the value within a 32-bit int for atoi(); a bare "KEY" leaves no
  // digits and is refused.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return UNDEFINED_KEY;
  int value = std::atoi(digits.c_str());
  // "key100" gives 100, within 97 to 352, and is accepted; "KEY80" is below the range and gives
  // UNDEFINED_KEY.
  return value >= FIRST_UNNAMED_KEY && value <= LAST_UNNAMED_KEY ? static_cast<KeyboardKey>(value) : UNDEFINED_KEY;
}

std::string mouseButtonName(MouseButton button) {
  return button >= LEFT && button <= MIDDLE ? BUTTON_NAMES[button] : std::string("NONE");
}

int mouseButtonFromName(const std::string &name) {
  std::string wanted = upper(name);
  for (int button = LEFT; button <= MIDDLE; button++)
    if (wanted == BUTTON_NAMES[button]) return button;
  // Returns int so that -2, an unknown word, stays distinct from a written "NONE".
  return wanted == "NONE" ? UNDEFINED_MOUSE_BUTTON : -2;
}

}  // namespace vt
