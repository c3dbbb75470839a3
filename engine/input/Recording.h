#pragma once
/// \file
/// The text form of a recorded run's input: the recording, and (through the
/// headers it includes) its lines, their instructions and events, the tape
/// that turns one into the other, and the names of keys and buttons.

#include <string>
#include <vector>

#include "vantor/input/InputEvent.h"
#include "vantor/input/InputOp.h"
#include "vantor/input/InputTape.h"
#include "vantor/input/RecordingLine.h"
#include "vantor/input/WorldCheck.h"
#include "vantor/input/inputNames.h"

namespace vt {

class RecordingReader;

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

}  // namespace vt
