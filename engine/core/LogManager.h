#pragma once
/// \file
/// The log manager, and the local time string of its lines.

#include <cstdio>
#include <memory>
#include <string>

#include "vantor/core/Manager.h"

namespace vt {

class LogStreamCapture;

/// The engine's text log. Each line starts with the local time and the game
/// loop's step count. Lines go to the standard error stream while no file is open.
class LogManager : public Manager {
 public:
  /// The one log manager, created on first use.
  static LogManager &getInstance();
  /// Closes the log file if it is open.
  ~LogManager() override;

  /// Opens the file named by VANTOR_LOG or the configuration, and takes the
  /// log level from the configuration; -1 when the file cannot be opened.
  int startUp() override;
  /// Closes the log file; later lines go to the standard error stream.
  void shutDown() override;

  /// With do_flush, every line is flushed to the file at once (slower, but
  /// nothing is lost in a crash). Lines written without a level, and lines
  /// that report an error or a warning, are flushed at once in any case.
  void setFlush(bool do_flush = true);
  /// Whether every line is flushed at once.
  bool getFlush() const;
  /// In a headless run the game loop flushes the log once a step rather than
  /// once a line (nobody watches it line by line, and a replay writes
  /// thousands of lines a second). On by default; off flushes every line as
  /// setFlush() says, headless or not.
  void setStepFlushing(bool on);
  /// Whether a headless game loop flushes once a step.
  bool getStepFlushing() const;
  /// With held, lines that would be flushed one by one wait in the stream's
  /// buffer until flushHeld() (the game loop does this in a headless run).
  /// Lines that report an error or a warning still go at once.
  void setHoldFlushes(bool held);
  /// Whether flushes are held.
  bool getHoldFlushes() const;
  /// Flushes the lines held since the last call (none: nothing happens).
  void flushHeld();
  /// Levelled lines are written when their level is at most this: the
  /// configuration's log_level (default 0), read by startUp().
  int getLogLevel() const;

  /// Writes one printf-style line, always. Returns the number of bytes
  /// written, or -1 when writing fails.
  /// Example: `LogManager::getInstance().writeLog("Hero: %d keys", keys);`
  int writeLog(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));
  /// Writes one printf-style line when level is at most the log level;
  /// otherwise returns 0. Returns the bytes written, or -1 when writing fails.
  int writeLog(int level, const char *fmt, ...) const __attribute__((format(printf, 3, 4)));
  /// Always written, like writeLog(), and also to the standard error stream
  /// (without the time and step prefix) when the log goes to a file: for
  /// failures the person who started the program must see. Returns what
  /// writeLog() returns.
  int writeLogAndStderr(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));

 private:
  LogManager();
  int vwriteLog(int level, const char *fmt, va_list args) const;
  void tellWriteFailure(int code) const;

  bool m_do_flush;
  int m_log_level;
  bool m_log_time_string;
  bool m_log_step_count;
  FILE *m_p_f;
  std::string m_file_name;
  mutable bool m_write_failure_told = false;
  bool m_step_flushing = true;
  bool m_hold_flushes = false;
  mutable bool m_flush_pending = false;
  std::unique_ptr<LogStreamCapture> m_sfml_errors;
};

/// The local time as "hh:mm:ss", in one static buffer overwritten by each call.
const char *getTimeString();

}  // namespace vt
