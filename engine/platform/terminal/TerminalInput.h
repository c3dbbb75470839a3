#pragma once
/// \file
/// A terminal's input: keys and the mouse read from its byte stream.

#include <bitset>
#include <string>
#include <vector>

#include "vantor/input/InputFrame.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

/// Reads what a terminal sends (keys as bytes and escape sequences, SGR-1006
/// mouse reports, the keyboard enhancement protocol's key events) into input
/// frames in the engine's key values and drawing pixels.
///
/// Most terminals send a key when it goes down and then, while it is held,
/// again and again (the first repeat after some 250 to 700 ms, then every 30
/// to 50 ms), but never when it comes up. The held-key rule makes a steady
/// hold of that:
/// - a key's first byte is a press, and the key counts as held until its
///   first repeat is due (the terminal's delay, 660 ms until one has been
///   seen, and one repeat interval more);
/// - each repeat keeps it held until two repeat intervals (and 25 ms) later;
///   when none comes by then, the key counts as released;
/// - a press of another key releases it at once: a terminal repeats only the
///   key pressed last;
/// - the delay and the interval are those the terminal is seen to use.
/// A key walks from its first byte without a pause at the first repeat; a
/// tap holds the key for as long as the terminal's delay.
///
/// Where the terminal speaks the keyboard enhancement protocol (it answers
/// the query sent when the display opens), keys report their releases and
/// are held exactly from press to release.
class TerminalInput : public InputBackend {
 public:
  /// What the terminal's mouse cells are in drawing pixels: the grid's
  /// first cell in the terminal (0-based) and a cell's size in pixels.
  void setGeometry(int column_offset, int row_offset, float cell_width, float cell_height);
  /// Reads from this file descriptor from now on (-1: read nothing, only
  /// what feed() is given).
  void attach(int fd);
  /// Forgets partial sequences, held keys and buttons.
  void reset();

  /// Bytes the terminal sent, handled as if read at `now` (milliseconds of a
  /// steady clock).
  void feed(const char *bytes, std::size_t count, long long now);
  /// Time passes: held keys whose repeats stopped are released, and a lone
  /// Escape byte that no sequence followed becomes the Escape key.
  void tick(long long now);
  /// The terminal went away (closed, hung up): a close event.
  void hangUp();

  /// Keys report their releases from now on (the display has switched the
  /// keyboard enhancement protocol on).
  void setReleasesReported(bool reported);
  /// True once the terminal has answered the keyboard enhancement query.
  bool enhancementOffered() const;
  /// True once after Ctrl+Z was pressed (the program should stop itself,
  /// as a terminal's suspend key would have it).
  bool takeSuspend();

  /// The events gathered since the last read and the held keys, buttons
  /// and pointer. Reads the attached descriptor first, and lets the time
  /// pass (tick()) on the steady clock.
  void read(InputFrame &frame) override;
  /// With repeat on, each repeat of a held key is one more press event.
  void setKeyRepeat(bool enabled) override;

  /// The terminal's first-repeat delay and repeat interval as learned so far (ms).
  int getRepeatDelay() const;
  int getRepeatInterval() const;

 private:
  enum Stroke { PRESS, REPEAT, RELEASE };
  struct HeldKey {
    bool down = false;
    bool exact = false;     // released by the terminal, not by the rule
    bool awaiting_first_repeat = false;
    long long deadline = 0;
    long long pressed_at = 0;
    long long last_seen = 0;
  };

  void readDescriptor(long long now);
  void parse(long long now);
  // Handles the escape sequence at m_pending[at]; the bytes it used, or 0
  // when it is not complete yet.
  std::size_t escapeSequence(std::size_t at, long long now);
  void controlSequence(const std::string &parameters, char final_byte, long long now);
  void mouse(const std::string &parameters, char final_byte);
  void key(int key, Stroke stroke, bool exact, long long now);
  void release(int key);
  void push(WindowEvent::Kind kind, int code = -1, int x = 0, int y = 0);
  void pointerAt(int terminal_column, int terminal_row);

  int m_fd = -1;
  std::string m_pending;  // bytes of a sequence not yet complete
  long long m_pending_since = 0;
  std::vector<WindowEvent> m_events;
  HeldKey m_keys[KEY_VALUE_LIMIT];
  std::bitset<BUTTON_VALUE_LIMIT> m_buttons_down;
  int m_pointer_x = 0;
  int m_pointer_y = 0;
  bool m_key_repeat = true;
  bool m_releases_reported = false;
  bool m_enhancement_offered = false;
  bool m_hung_up = false;
  bool m_suspend_asked = false;
  int m_repeat_delay = 660;
  int m_repeat_interval = 50;
  // The last key a press came for, so that a repeat arriving after its hold
  // ran out is still known as one.
  int m_last_key = -1;

  int m_column_offset = 0;
  int m_row_offset = 0;
  float m_cell_width = 1;
  float m_cell_height = 1;
};

/// The engine key for a character a terminal sends for a key (a letter in
/// either case, a digit, space, punctuation), or -1.
int terminalCharacterKey(unsigned char ch);

}  // namespace vt
