#include "vantor/core/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "vantor/core/Config.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogStreamCapture.h"
#include "vantor/platform/mediaLibraryErrors.h"

namespace vt {

namespace {

int loopStepCount() {
  const GameLoop *loop = gameLoop();
  return loop != nullptr ? loop->getStepCount() : 0;
}

// The step as "%4d " writes it, into to (room for size characters); returns
// the characters written.
std::size_t stepField(char *to, std::size_t size, int step) {
  if (step < 0) {
    int written = snprintf(to, size, "%4d ", step);
    return written > 0 && static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : 0;
  }
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + step % 10);
    step /= 10;
  } while (step > 0);
  int width = count < 4 ? 4 : count;
  if (static_cast<std::size_t>(width) + 1 >= size) return 0;
  std::size_t at = 0;
  for (int pad = width - count; pad > 0; pad--) to[at++] = ' ';
  while (count > 0) to[at++] = digits[--count];
  to[at++] = ' ';
  return at;
}

}  // namespace

namespace {

// The level given to lines written without one: always written.
const int UNLEVELLED = std::numeric_limits<int>::min();

}  // namespace

const char *getTimeString() {
  static char time_str[30];
  // A log writes many lines a second: the local time is worked out again only
  // when the second changes (the time zone's rules are costly to apply).
  static time_t formatted_for = static_cast<time_t>(-1);
  time_t now = time(nullptr);
  if (now != static_cast<time_t>(-1) && now == formatted_for) return time_str;
  struct tm local;
  if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    snprintf(time_str, sizeof(time_str), "(time error)");
    formatted_for = static_cast<time_t>(-1);
  } else {
    snprintf(time_str, sizeof(time_str), "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    formatted_for = now;
  }
  return time_str;
}

LogManager::LogManager()
    : m_do_flush(false), m_log_level(0), m_log_time_string(true), m_log_step_count(true), m_p_f(nullptr) {
  setType("LogManager");
  // The capture of the media library's error stream is released when this
  // manager goes, and may be released only at exit: touching the stream here
  // constructs it first, so it is destroyed after this manager, never before.
  mediaLibraryErrors();
}

LogManager::~LogManager() {
  m_sfml_errors.reset();
  if (m_p_f != nullptr) fclose(m_p_f);
  m_p_f = nullptr;
}

LogManager &LogManager::getInstance() {
  static LogManager log_manager;
  return log_manager;
}

int LogManager::startUp() {
  if (isStarted()) {
    writeLog("LogManager::startup(): Warning! LogManager already started.");
    return -1;
  }
  m_log_level = Config::getInstance().getLogLevel();
  const char *from_env = std::getenv("VANTOR_LOG");
  std::string name = from_env != nullptr ? std::string(from_env) : Config::getInstance().getLogFile();
  m_p_f = fopen(name.c_str(), "w");
  m_file_name = name;
  m_write_failure_told = false;
  if (m_p_f == nullptr) {
    int code = errno;
    writeLog("LogManager::startup(): Warning! Unable to open file '%s': %s.", name.c_str(), strerror(code));
    return -1;
  }
  // The window library reports its faults on a stream of its own; a faulty
  // device can repeat one every frame, so they are counted into the log
  // rather than poured onto the terminal.
  if (std::ostream *errors = mediaLibraryErrors()) m_sfml_errors = std::make_unique<LogStreamCapture>(*errors, "SFML");
  Manager::startUp();
  writeLog(5, "LogManager::startUp(): successfully started.");
  return 0;
}

void LogManager::shutDown() {
  m_sfml_errors.reset();
  Manager::shutDown();
  writeLog(5, "LogManager::shutDown(): successfully stopped.");
  if (m_p_f != nullptr && fclose(m_p_f) != 0) tellWriteFailure(errno);
  m_p_f = nullptr;
  m_flush_pending = false;
}

void LogManager::setFlush(bool do_flush) { m_do_flush = do_flush; }

void LogManager::setStepFlushing(bool on) { m_step_flushing = on; }
bool LogManager::getStepFlushing() const { return m_step_flushing; }

void LogManager::setHoldFlushes(bool held) {
  m_hold_flushes = held;
  if (!held) flushHeld();
}

bool LogManager::getHoldFlushes() const { return m_hold_flushes; }

void LogManager::flushHeld() {
  if (!m_flush_pending) return;
  m_flush_pending = false;
  FILE *stream = m_p_f != nullptr ? m_p_f : stderr;
  if (fflush(stream) != 0 && stream == m_p_f) tellWriteFailure(errno);
}
bool LogManager::getFlush() const { return m_do_flush; }
int LogManager::getLogLevel() const { return m_log_level; }

int LogManager::writeLog(const char *fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = vwriteLog(UNLEVELLED, fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLog(int level, const char *fmt, ...) const {
  if (level > m_log_level) return 0;
  va_list args;
  va_start(args, fmt);
  int written = vwriteLog(level, fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLogAndStderr(const char *fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  if (m_p_f != nullptr) {
    va_list copy;
    va_copy(copy, args);
    vfprintf(stderr, fmt, copy);
    fprintf(stderr, "\n");
    va_end(copy);
  }
  int written = vwriteLog(UNLEVELLED, fmt, args);
  va_end(args);
  return written;
}

// A log that cannot be written (a full disk, say) loses every later line:
// the person who started the program hears of it once, on the standard
// error stream.
void LogManager::tellWriteFailure(int code) const {
  if (m_write_failure_told) return;
  m_write_failure_told = true;
  fprintf(stderr, "LogManager::writeLog(): Error! Cannot write the log file '%s': %s. Its lines from here on are lost.\n",
          m_file_name.c_str(), strerror(code));
}

int LogManager::vwriteLog(int level, const char *fmt, va_list args) const {
  if (level > m_log_level) return 0;
  // Unlevelled lines (banners, errors, warnings: all a log holds at level 0)
  // and any line that reports an error or a warning go to the file at once,
  // so that a program killed or crashing next still leaves them behind.
  bool reports_trouble = std::strstr(fmt, "Error") != nullptr || std::strstr(fmt, "Warning") != nullptr;
  bool flush = m_do_flush || level == UNLEVELLED || reports_trouble;
  if (flush && m_hold_flushes && !reports_trouble) {
    flush = false;
    m_flush_pending = true;
  }
  FILE *stream = m_p_f != nullptr ? m_p_f : stderr;
  bool failed = false;
  // The prefix ("12:34:56 ", then the step as "%4d ") is put together here
  // and written in one piece: a replay writes thousands of lines a second.
  char prefix[64];
  std::size_t length = 0;
  if (m_log_time_string) {
    const char *time_string = getTimeString();
    length = std::strlen(time_string);
    std::memcpy(prefix, time_string, length);
    prefix[length++] = ' ';
  }
  if (m_log_step_count) length += stepField(prefix + length, sizeof prefix - length, loopStepCount());
  if (length > 0 && fwrite(prefix, 1, length, stream) != length) failed = true;
  int written = vfprintf(stream, fmt, args);
  if (written < 0) failed = true;
  if (putc('\n', stream) == EOF) failed = true;
  if (flush && fflush(stream) != 0) failed = true;
  if (failed && stream == m_p_f) tellWriteFailure(errno);
  return failed ? -1 : written;
}

}  // namespace vt
