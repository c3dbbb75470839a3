#pragma once
/// \file
/// The text form of a recorded run's input.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Vector.h"

namespace vt {

class RecordingReader;

/// One event as the input manager hands it to objects, or the window closing.
struct InputEvent {
  /// What the event is.
  enum Kind : int { KEYBOARD, MOUSE, CLOSE };
  /// Keyboard, mouse or the window's close.
  Kind kind = KEYBOARD;
  /// Keyboard events: the key.
  KeyboardKey key = UNDEFINED_KEY;
  /// Keyboard events: pressed, released or held.
  EventKeyboardAction keyboard_action = UNDEFINED_KEYBOARD_ACTION;
  /// Mouse events: clicked, held or moved.
  EventMouseAction mouse_action = UNDEFINED_MOUSE_ACTION;
  /// Mouse events: the button.
  MouseButton mouse_button = UNDEFINED_MOUSE_BUTTON;
  /// Mouse events: the position in cells from the window's top-left corner.
  Vector position;

  /// A keyboard event.
  static InputEvent keyboard(KeyboardKey key, EventKeyboardAction action);
  /// A mouse event.
  static InputEvent mouse(EventMouseAction action, MouseButton button, Vector position);
  /// The window being closed.
  static InputEvent close();
  /// Same kind and same fields for that kind.
  bool operator==(const InputEvent &other) const;
  /// Not ==.
  bool operator!=(const InputEvent &other) const { return !(*this == other); }
};

/// One instruction of a recording line. Presses, releases, moves, clicks and
/// the close are events; the others only change what is held or where the
/// pointer is, which decides the held-key and held-button events of a step.
struct InputOp {
  /// The instruction, with its written form.
  enum Type : int {
    PRESS,        ///< "+KEY": KEY_PRESSED, and the key is held from now on
    RELEASE,      ///< "-KEY": KEY_RELEASED, and the key is no longer held
    HOLD_KEY,     ///< "hold KEY": held from now on, without an event
    DROP_KEY,     ///< "drop KEY": not held from now on, not even this step
    MOVE,         ///< "move X Y": MOVED at (X, Y); the pointer goes there
    CLICK,        ///< "click BUTTON X Y": CLICKED at (X, Y); the pointer goes there
    POINTER,      ///< "pointer X Y": the pointer goes to (X, Y), without an event
    HOLD_BUTTON,  ///< "hold BUTTON": the mouse button is held from now on
    DROP_BUTTON,  ///< "drop BUTTON": the mouse button is no longer held
    CLOSE,        ///< "close": the window closes; nothing else happens that step
  };
  /// The instruction.
  Type type = PRESS;
  /// The key (a KeyboardKey) or the mouse button (a MouseButton).
  int code = -1;
  /// MOVE, CLICK and POINTER: the position in cells.
  Vector position;

  /// Same type and same fields for that type.
  bool operator==(const InputOp &other) const;
};

/// The world's fingerprint: how many objects there are (inactive ones too),
/// and a hash of their types and positions in the world's order.
struct WorldCheck {
  /// Number of objects in the world.
  int count = 0;
  /// 32-bit FNV-1a hash of every object's type and position (to 1/1000 cell).
  std::uint32_t hash = 0;

  /// The fingerprint of the world as it is now.
  static WorldCheck ofWorld();
  /// Same count and hash.
  bool operator==(const WorldCheck &other) const { return count == other.count && hash == other.hash; }
  /// Not ==.
  bool operator!=(const WorldCheck &other) const { return !(*this == other); }
};

/// One line of a recording: a step, what happens at it, and optionally the
/// world's fingerprint at its end.
struct RecordingLine {
  /// The game loop's step count.
  int step = 0;
  /// The step's instructions, in order.
  std::vector<InputOp> ops;
  /// True when check holds the world's fingerprint after this step.
  bool has_check = false;
  /// The fingerprint, when has_check.
  WorldCheck check;
  /// Line number in the file it was read from; 0 for lines made in code.
  int line_number = 0;
};

/// What the lines of a recording act on: the keys and mouse buttons held and
/// the pointer. It turns a line's instructions into the events of one step
/// (play) and one step's events into the instructions that give them back
/// (capture), so a recording needs a line only for steps where something
/// changes: a held key's KEY_DOWN events come by themselves every step.
class InputTape {
 public:
  /// Forgets every held key and button; the pointer goes to (0, 0).
  void reset();
  /// The events of the next step: those of ops in order, then (unless the
  /// window closed) PRESSED at the pointer for each held button (LEFT, RIGHT,
  /// MIDDLE) and KEY_DOWN for each held key or key pressed in this step, in
  /// the input manager's polling order.
  std::vector<InputEvent> play(const std::vector<InputOp> &ops);
  /// Sets ops to the instructions for which play() gives exactly events, and
  /// plays them. Returns -1 when no instructions can give them: ops is then
  /// the closest guess, and nothing is played.
  int capture(const std::vector<InputEvent> &events, std::vector<InputOp> &ops);

 private:
  std::vector<InputOp> guess(const std::vector<InputEvent> &events) const;

  std::set<int> m_held_keys;
  std::set<int> m_pressed_this_step;
  bool m_held_buttons[3] = {false, false, false};
  Vector m_pointer;
};

/// A recorded run: the settings it needs (random seed, world size) and one
/// line per step with input or a world check. Reads and writes the text
/// format (described in the README); a file that does not read cleanly is
/// refused whole with a message naming its line.
class Recording {
 public:
  /// The first line of every recording file.
  static const char *const MAGIC;
  /// The last step a recording may reach (about five weeks of play at 30
  /// steps a second); a line past it is refused, however its step is written.
  static constexpr int MAX_STEP = 100000000;

  /// Reads the file at path. 0; or -1 with error naming the file and line,
  /// and this recording unchanged. The limits of RecordingReader hold.
  int read(const std::string &path, std::string &error);
  /// Reads a recording from text, as read() does; where names the source in
  /// messages.
  int parse(const std::string &text, std::string &error, const std::string &where = "recording");
  /// Writes the recording to path (through a temporary file renamed into
  /// place). 0, or -1 when it cannot be written.
  int write(const std::string &path) const;
  /// The whole recording as text.
  std::string toText() const;
  /// The header lines (magic, seed, configuration, check interval).
  std::string headerText() const;
  /// One line as text, with its line feed.
  static std::string lineText(const RecordingLine &line);

  /// True when the recording fixes the random seed.
  bool hasSeed() const;
  /// The random seed (see the configuration's random_seed).
  int getSeed() const;
  /// Fixes the random seed.
  void setSeed(int seed);
  /// Configuration items ("key:value,") the run needs; only keys that shape
  /// the world are allowed (see isReplayConfigKey).
  std::string getConfig() const;
  /// Sets the configuration items; -1 (and unchanged) when one is not
  /// allowed: a key not allowed, or a window size the configuration refuses
  /// (whole cells from 1 to MAX_WINDOW_CHARS). problem, when given, then
  /// says why.
  int setConfig(const std::string &items, std::string *problem = nullptr);
  /// Steps between world checks when recording; 0 for none.
  int getCheckInterval() const;
  /// Sets the steps between world checks.
  void setCheckInterval(int steps);

  /// The lines, by step.
  const std::vector<RecordingLine> &getLines() const;
  /// Appends a line. -1 (nothing added) when its step is negative, past
  /// MAX_STEP or not after the last line's step.
  int addLine(const RecordingLine &line);
  /// The step of the last line; -1 when there are none.
  int getLastStep() const;

  /// True for configuration keys a recording may carry.
  static bool isReplayConfigKey(const std::string &key);

 private:
  int readAll(RecordingReader &reader, std::string &error);

  bool m_has_seed = false;
  int m_seed = 0;
  std::string m_config;
  int m_check_interval = 0;
  std::vector<RecordingLine> m_lines;
};

/// The engine's name of a key ("W", "SPACE", "NUM1"), or "KEY<value>" for a
/// key without one.
std::string keyName(KeyboardKey key);
/// The key of a name as keyName() writes it, in any case; UNDEFINED_KEY when
/// it names none.
KeyboardKey keyFromName(const std::string &name);
/// The name of a mouse button as recordings write it: "LEFT", "RIGHT",
/// "MIDDLE", or "NONE" for any other value.
std::string mouseButtonName(MouseButton button);
/// The button a name gives, in any case: LEFT, RIGHT, MIDDLE, or
/// UNDEFINED_MOUSE_BUTTON for "NONE"; -2 when it names none.
int mouseButtonFromName(const std::string &name);

}  // namespace vt
