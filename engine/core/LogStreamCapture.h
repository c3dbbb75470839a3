#pragma once
/// \file
/// The capture of an output stream into the engine's log.

#include <cstddef>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {

/// Takes over an output stream (the media library's error stream) and writes what is
/// written to it into the engine's log instead. Each message, the text
/// between two flushes, becomes one log line "<tag>: <text>" with its lines
/// joined by spaces. A message that was already written is only counted; the
/// counts go into the log when the capture ends, so a fault that repeats the
/// same message every frame costs one line. At most `MAX_DISTINCT` different
/// messages are written; later new ones are only counted. Safe to write to
/// from several threads (the window library's audio threads write there too).
class LogStreamCapture : private std::streambuf {
 public:
  /// How many different messages are written before new ones are only counted.
  static const std::size_t MAX_DISTINCT = 100;
  /// Longest message kept, in characters; longer text is cut into messages of this size.
  static const std::size_t MAX_MESSAGE = 2000;

  /// Starts capturing `stream`; `tag` starts every line written for it.
  LogStreamCapture(std::ostream &stream, std::string tag);
  /// Ends the capture (see release()).
  ~LogStreamCapture() override;
  LogStreamCapture(const LogStreamCapture &) = delete;
  LogStreamCapture &operator=(const LogStreamCapture &) = delete;

  /// Writes what is still pending and the repeat counts to the log, and gives
  /// the stream its own buffer back. Nothing happens on a second call.
  void release();

 private:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char *text, std::streamsize count) override;
  int sync() override;
  // Both with the lock held.
  void append(const char *text, std::size_t count);
  void endMessage();

  std::ostream *m_stream;
  std::streambuf *m_previous;
  std::string m_tag;
  std::string m_pending;
  std::mutex m_lock;
  // Times each written message came, and the messages in the order they first came.
  std::unordered_map<std::string, long> m_seen;
  std::vector<std::string> m_order;
  long m_unwritten = 0;  // new messages beyond MAX_DISTINCT
};

}  // namespace vt
