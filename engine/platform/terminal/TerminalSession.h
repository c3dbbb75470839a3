#pragma once
/// \file
/// A terminal taken over for a game, and given back as it was.

#include <string>

namespace vt {

/// The terminal a game draws in: raw input, the alternate screen, a hidden
/// cursor, no line wrap, mouse reports (SGR-1006, clicks and motion) and
/// focus reports, for as long as it is open. Whatever ends the program gives
/// it back as it was (the modes and the screen the shell had):
/// close(), and also SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals
/// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), whose handlers restore the
/// terminal first and then do what the program had them do before (the
/// engine's clean stop, or the default end). SIGHUP with no handler of the
/// program's becomes a close instead of an end, so the game stops as when
/// its window closes. SIGTSTP gives the terminal back while stopped; it is
/// taken again when the program continues in the foreground.
///
/// What the program writes on its standard error stream while the terminal
/// is open is kept and written there once it is given back: a line printed
/// over the game's picture would stay until the cells under it changed.
///
/// One session is open at a time.
class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession &) = delete;
  TerminalSession &operator=(const TerminalSession &) = delete;

  /// Takes the terminal on `in_fd` and `out_fd`. 0; or -1 with `error` saying
  /// why (not a terminal, its modes cannot be read or set).
  int open(int in_fd, int out_fd, std::string &error);
  /// Gives the terminal back (once; later calls do nothing).
  void close();
  bool isOpen() const;

  /// Writes all of `bytes` to the terminal. Nothing once the terminal has
  /// been given back or has gone away.
  void write(const std::string &bytes);
  /// The terminal's size in cells (80 x 24 when it does not say).
  void size(int &columns, int &rows) const;

  /// True once after each change of the terminal's size (SIGWINCH).
  bool takeResized();
  /// True once the terminal has gone away (SIGHUP).
  bool hungUp() const;
  /// True once after the program was stopped and continued and the terminal
  /// is taken again: everything must be drawn again.
  bool takeRetaken();

  /// Stops the program as SIGTSTP does (the terminal given back while it is
  /// stopped, taken again when it continues).
  void suspend();
  /// Switches on the keyboard enhancement protocol's key events: presses,
  /// repeats and releases of every key as escape codes (switched off again
  /// when the terminal is given back).
  void reportKeyReleases();

 private:
  int m_frames_unstopped = 0;
};

}  // namespace vt
