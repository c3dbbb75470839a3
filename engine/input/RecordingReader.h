#pragma once
/// \file
/// Reading a recording line by line, so that a long one is never held whole.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "vantor/input/Recording.h"

namespace vt {

/// Reads a recording's text format one step line at a time, from a file, a
/// text or the lines of a Recording. The header (magic, seed, configuration,
/// check interval) is read by open(); next() then gives the step lines in
/// order. Whatever the file holds, the reader keeps no more than one line:
/// a line longer than MAX_LINE_BYTES, a file longer than MAX_BYTES, a step
/// past Recording::MAX_STEP and every other fault is refused with a message
/// naming the source and the line.
class RecordingReader {
 public:
  /// The longest line a recording may have, in bytes without its line end.
  static constexpr int MAX_LINE_BYTES = 4096;
  /// The largest recording, in bytes: many hours of play.
  static constexpr long long MAX_BYTES = 64LL * 1024 * 1024;

  /// Opens the file at path and reads its header. 0; or -1 with error naming
  /// the file and line.
  int open(const std::string &path, std::string &error);
  /// Reads text as a recording; where names it in messages. 0, or -1.
  int openText(const std::string &text, std::string &error, const std::string &where = "recording");
  /// Gives the lines of a recording made or read earlier (which never fail).
  void openRecording(const Recording &recording);

  /// The header read by open(): seed, configuration and check interval, and
  /// no lines.
  const Recording &getHeader() const;
  /// The next step line: 1 with line set; 0 at the end of the recording; -1
  /// with error naming the line. After -1 or 0 every call answers the same.
  int next(RecordingLine &line, std::string &error);

 private:
  int start(std::string &error);
  int readRawLine(std::string &raw, std::string &error);
  int readStepLine(std::vector<std::string> &words, RecordingLine &line, std::string &error);
  int refuse(const std::string &problem, std::string &error);

  std::unique_ptr<std::istream> m_in;
  std::string m_where;
  Recording m_header;
  // The first step line, read while looking for the header's end.
  bool m_has_first = false;
  RecordingLine m_first;
  // From a Recording instead of a text.
  std::vector<RecordingLine> m_lines;
  std::size_t m_next_index = 0;
  bool m_from_lines = false;
  int m_line_number = 0;
  long long m_bytes = 0;
  int m_last_step = -1;
  // 0 at the end, -1 after a refusal; 1 while lines may follow.
  int m_state = 0;
  std::string m_error;
};

}  // namespace vt
