#pragma once
/// \file
/// The recorder and replayer of a run's input.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "vantor/input/Recording.h"
#include "vantor/input/RecordingReader.h"

namespace vt {

/// Records a run's input to a file, or replays a recording in place of the
/// window. It sits where the input manager turns the window's input into
/// engine events: recording keeps exactly the events delivered each step,
/// and replaying delivers them again at the same steps, so everything else
/// of the run happens as it did. Both at once re-record a replay (adding
/// world checks to a hand-written recording, say). While either is on, path searches get a
/// fixed amount of work per step instead of the time left in the frame.
///
/// Use from a game: startRecording() or startReplay() before
/// GameManager::startUp() (a replay imposes its random seed and world size
/// through the configuration), then start up and run as usual.
class InputRecorder {
 public:
  /// The recorder of the process.
  static InputRecorder &getInstance();

  /// Records the coming run into the file at path (created now, written line
  /// by line as the run goes), with a world check every check_interval steps
  /// (0: only at the end). 0, or -1 when the file cannot be created.
  int startRecording(const std::string &path, int check_interval = 30);
  /// Replays recording in the coming run: its seed and configuration become
  /// configuration overrides, and the input manager delivers its events
  /// instead of the window's. The run ends after the recording's last step.
  void startReplay(const Recording &recording);
  /// Reads the recording at path through once, then replays it, reading it
  /// again line by line as the run goes (a recording of any length needs
  /// no more memory than its longest line). 0; or -1 with error naming the
  /// file and line, and nothing started.
  int startReplay(const std::string &path, std::string &error);
  /// Asks for progress lines on stream while replaying: the step reached and
  /// the recording's last, at most one line each interval_ms milliseconds
  /// and none in a replay shorter than that. A null stream turns them off.
  void setProgressReport(std::FILE *stream, int interval_ms = 10000);
  /// Marks the replay as stopped on request (a stop signal, say), so that
  /// its end is reported as a stop and not as a difference. Only sets a
  /// flag: safe in a signal handler once the recorder exists.
  void interruptReplay();
  /// True once interruptReplay() was called during the current replay.
  bool wasInterrupted() const;
  /// Ends recording (the file is closed) and replaying.
  void stop();

  /// True while a run is being recorded.
  bool isRecording() const;
  /// True while a recording is being replayed.
  bool isReplaying() const;
  /// The first step at whose end the world differed from the recording's
  /// check (or the step at which the run ended while the recording still
  /// had input or a check to come); -1 while none has. A game that ends
  /// itself (its quit key, say) where the recording's input ends matches,
  /// even when lines releasing keys or pausing follow.
  int getDivergenceStep() const;
  /// The recording's last step; -1 when nothing is replayed.
  int getLastStep() const;
  /// How many of the recording's checks were compared and matched.
  int getChecksMatched() const;
  /// Path-search passes run per step while recording or replaying (each
  /// pass steps every search once).
  static const int PATH_PASSES_PER_STEP = 200;

  /// Replaying: the events of the given loop step, in delivery order. At
  /// the recording's last step it also sets game over.
  std::vector<InputEvent> replayStep(int step);
  /// Recording: one event the input manager delivered in the current step.
  void record(const InputEvent &event);
  /// Called by the game loop after the world's update and drawing: writes
  /// the step's line when recording, compares the world check when replaying.
  void endStep(int step);
  /// Called by the game loop once it has ended after last_step: the final
  /// line and world check are written, or the replay's outcome is logged.
  void finish(int last_step);

 private:
  InputRecorder() = default;
  InputRecorder(const InputRecorder &) = delete;
  InputRecorder &operator=(const InputRecorder &) = delete;
  void writeLine(const std::string &text);
  void writePending();
  void stopRecording();
  int summarise(RecordingReader &reader, std::string &error);
  void beginReplay(const Recording &header);
  void advance(int step);
  void reportProgress(int step);

  bool m_replaying = false;
  InputTape m_tape;

  // Recording.
  std::FILE *m_file = nullptr;
  std::string m_path;
  int m_check_interval = 0;
  bool m_header_written = false;
  bool m_inexact_reported = false;
  std::vector<InputEvent> m_step_events;
  bool m_has_pending = false;
  RecordingLine m_pending;

  // Replaying: the recording is read as the run goes, one line ahead.
  RecordingReader m_source;
  bool m_has_next = false;
  RecordingLine m_next;
  bool m_has_current = false;
  RecordingLine m_current;
  int m_last_step = -1;
  // The last step with input that starts something (not a release, a drop
  // or a pause) and the last step with a check.
  int m_last_input_step = -1;
  int m_last_check_step = -1;
  int m_line_count = 0;
  volatile std::sig_atomic_t m_interrupted = 0;
  std::FILE *m_progress = nullptr;
  int m_progress_interval_ms = 10000;
  std::chrono::steady_clock::time_point m_progress_last;
  bool m_ended = false;
  bool m_announced = false;
  int m_divergence_step = -1;
  int m_checks_matched = 0;
};

}  // namespace vt
