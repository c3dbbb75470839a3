/*
 * Writes the input of a run to a file step by step, and plays such a recording back while
 * comparing the world with it. When recording, record() gathers events and endStep() turns them
 * into a line, which is held back until the next step or finish(). When replaying, replayStep()
 * returns the events of a step and notes the line they came from, and endStep() then checks the
 * world against that line, so the two must be called in that order. finish() adds the closing
 * check and logs how the replay compared.
 */
#include "InputRecorder.h"

#include "Config.h"
#include "GameManager.h"
#include "LogManager.h"

namespace vt {

InputRecorder &InputRecorder::getInstance() {
  static InputRecorder recorder;
  return recorder;
}

bool InputRecorder::isRecording() const { return m_file != nullptr; }
bool InputRecorder::isReplaying() const { return m_replaying; }
int InputRecorder::getDivergenceStep() const { return m_divergence_step; }
int InputRecorder::getChecksMatched() const { return m_checks_matched; }

int InputRecorder::startRecording(const std::string &path, int check_interval) {
  // A recording still running is completed and closed first. Opening with "w" then empties any
  // file already at the path.
  stopRecording();
  m_file = std::fopen(path.c_str(), "w");
  if (m_file == nullptr) {
    LogManager::getInstance().writeLog("InputRecorder::startRecording(): Error! Cannot create recording '%s'.",
                                       path.c_str());
    return -1;
  }
  m_path = path;
  // Zero means no regular checks, and negative intervals are treated the same; finish() still adds
  // its check at the end.
  m_check_interval = check_interval < 0 ? 0 : check_interval;
  m_header_written = false;
  m_inexact_reported = false;
  m_step_events.clear();
  m_has_pending = false;
  m_tape.reset();
  return 0;
}

void InputRecorder::startReplay(const Recording &recording) {
  m_replaying = true;
  m_recording = recording;
  m_next_line = 0;
  m_line_of_step = -1;
  m_ended = false;
  m_announced = false;
  // -1 stands for no difference found; endStep() and finish() set a step only while it is still
  // negative.
  m_divergence_step = -1;
  m_checks_matched = 0;
  m_tape.reset();
  std::string overrides = recording.getConfig();
  // A seed of 7 adds "random_seed:7," after the recorded settings.
  if (recording.hasSeed()) overrides += "random_seed:" + std::to_string(recording.getSeed()) + ",";
  Config::getInstance().addOverrides(overrides);
}

int InputRecorder::startReplay(const std::string &path, std::string &error) {
  Recording recording;
  // A failed read returns before any member is touched, so a replay already under way goes on
  // unchanged.
  if (recording.read(path, error) != 0) {
    // Before start-up the caller tells the person; the log is not open yet.
    LogManager &log = LogManager::getInstance();
    if (log.isStarted()) log.writeLog("InputRecorder::startReplay(): Error! %s", error.c_str());
    return -1;
  }
  startReplay(recording);
  return 0;
}

void InputRecorder::stop() {
  stopRecording();
  m_replaying = false;
}

void InputRecorder::stopRecording() {
  if (m_file == nullptr) return;
  // The held-back line has to go out while the file is still open. Unlike finish(), this adds no
  // closing check.
  writePending();
  std::fclose(m_file);
  m_file = nullptr;
}

void InputRecorder::writeLine(const std::string &text) {
  if (m_file == nullptr) return;
  std::fputs(text.c_str(), m_file);
  // Line by line, so a run that crashes keeps its recording up to there.
  std::fflush(m_file);
}

void InputRecorder::writePending() {
  if (!m_has_pending) return;
  writeLine(Recording::lineText(m_pending));
  m_has_pending = false;
}

void InputRecorder::record(const InputEvent &event) {
  // Without an open file the event is dropped, so callers need not ask whether a recording is
  // running.
  if (m_file != nullptr) m_step_events.push_back(event);
}

std::vector<InputEvent> InputRecorder::replayStep(int step) {
  std::vector<InputEvent> events;
  if (!m_replaying) return events;
  const std::vector<RecordingLine> &lines = m_recording.getLines();
  if (!m_announced)
    LogManager::getInstance().writeLog("InputRecorder::replayStep(): replaying %d lines up to step %d.",
                                       static_cast<int>(lines.size()), m_recording.getLastStep());
  m_announced = true;
  // Lines of steps already gone by (a replay started late) cannot be played.
  while (m_next_line < lines.size() && lines[m_next_line].step < step) m_next_line++;
  // Cleared at each step, so that endStep() does not compare the world with the line of an earlier
  // step.
  m_line_of_step = -1;
  std::vector<InputOp> none;
  const std::vector<InputOp> *ops = &none;
  // With lines for steps 3 and 7, step 5 finds 7 waiting, leaves m_next_line where it is and plays
  // an empty list; step 7 then matches and moves on.
  if (m_next_line < lines.size() && lines[m_next_line].step == step) {
    m_line_of_step = static_cast<int>(m_next_line);
    ops = &lines[m_next_line].ops;
    m_next_line++;
  }
  events = m_tape.play(*ops);
  // The comparison also ends a replay that starts beyond the last step, and m_ended makes it
  // happen once. The events of this step are still returned.
  if (step >= m_recording.getLastStep() && !m_ended) {
    m_ended = true;
    LogManager::getInstance().writeLog("InputRecorder::replayStep(): end of the recording at step %d.", step);
    GameManager::getInstance().setGameOver(true);
  }
  return events;
}

void InputRecorder::endStep(int step) {
  if (m_file != nullptr) {
    // The header waits for the first finished step, so it holds the seed and window size in force
    // by then.
    if (!m_header_written) {
      Recording header;
      Config &config = Config::getInstance();
      header.setSeed(GameManager::getInstance().getRandomSeed());
      header.setConfig("window_horizontal_chars:" + std::to_string(config.getWindowHorizontalChars()) +
                       ",window_vertical_chars:" + std::to_string(config.getWindowVerticalChars()) + ",");
      header.setCheckInterval(m_check_interval);
      writeLine(header.headerText());
      m_header_written = true;
    }
    // The line of an earlier step can go out now that the run has gone past it. The newest is held
    // back because finish() may still have to add a check to it.
    writePending();
    RecordingLine line;
    line.step = step;
    if (m_tape.capture(m_step_events, line.ops) != 0) {
      if (!m_inexact_reported)
        LogManager::getInstance().writeLog(
            "InputRecorder::endStep(): Warning! The input of step %d cannot be written exactly; its replay may "
            "differ.",
            step);
      m_inexact_reported = true;
      // Keep the held state going with the closest instructions.
      m_tape.play(line.ops);
    }
    m_step_events.clear();
    // An interval of 50 checks steps 0, 50, 100 and so on. Testing for more than zero first avoids
    // a division by zero.
    if (m_check_interval > 0 && step % m_check_interval == 0) {
      line.has_check = true;
      line.check = WorldCheck::ofWorld();
    }
    // A step with neither input nor check leaves no line; replayStep() copes with such gaps.
    if (!line.ops.empty() || line.has_check) {
      m_pending = line;
      m_has_pending = true;
    }
  }
  if (m_replaying && m_line_of_step >= 0) {
    const RecordingLine &line = m_recording.getLines()[static_cast<std::size_t>(m_line_of_step)];
    if (!line.has_check) return;
    WorldCheck now = WorldCheck::ofWorld();
    // Only the first difference is logged and kept, but later checks that match are still counted.
    if (now == line.check) {
      m_checks_matched++;
    } else if (m_divergence_step < 0) {
      m_divergence_step = step;
      LogManager::getInstance().writeLog(
          "InputRecorder::endStep(): Warning! The world differs from the recording at step %d: %d objects, "
          "checksum %08x; recorded %d objects, checksum %08x.",
          step, now.count, static_cast<unsigned>(now.hash), line.check.count, static_cast<unsigned>(line.check.hash));
    }
  }
}

void InputRecorder::finish(int last_step) {
  LogManager &log = LogManager::getInstance();
  if (m_file != nullptr) {
    // The world as the run left it, so a replay can tell it reached the same end.
    RecordingLine last;
    if (m_has_pending && m_pending.step == last_step) last = m_pending;
    else writePending();
    m_has_pending = false;
    last.step = last_step;
    last.has_check = true;
    last.check = WorldCheck::ofWorld();
    writeLine(Recording::lineText(last));
    std::fclose(m_file);
    m_file = nullptr;
    log.writeLog("InputRecorder::finish(): recorded steps 0 to %d into '%s'.", last_step, m_path.c_str());
  }
  if (m_replaying) {
    // Stopping short of the recording counts as a difference at the last step, unless an earlier
    // one was already found.
    if (last_step < m_recording.getLastStep()) {
      log.writeLog("InputRecorder::finish(): Warning! The run ended at step %d, before the recording's end at step %d.",
                   last_step, m_recording.getLastStep());
      if (m_divergence_step < 0) m_divergence_step = last_step;
    }
    if (m_divergence_step >= 0)
      log.writeLog("InputRecorder::finish(): replay differed from the recording first at step %d.", m_divergence_step);
    else
      log.writeLog("InputRecorder::finish(): replay matched the recording: %d checks.", m_checks_matched);
  }
}

}  // namespace vt
