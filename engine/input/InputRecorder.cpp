/*
 * Writes the input of a run to a file, one line per step that needs one, and plays such a file
 * back as events. While recording, record() gathers a step's events, endStep() has m_tape turn
 * them into instructions, and the line waits in m_pending until the next endStep() or finish().
 * While replaying, m_next holds the line read ahead, replayStep() turns the line of the current
 * step into events, and endStep() compares the world with the check on that line. finish() closes
 * the recording and logs how the replay went.
 */
#include "vantor/input/InputRecorder.h"

#include "vantor/core/Config.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogManager.h"

namespace vt {

namespace {

void endGame() {
  if (GameLoop *loop = gameLoop()) loop->setGameOver(true);
}

int randomSeed() {
  const GameLoop *loop = gameLoop();
  return loop != nullptr ? loop->getRandomSeed() : -1;
}

// Whether an instruction gives the run something new: anything but letting
// go of a key or a button.
bool startsSomething(const InputOp &op) {
  return op.type != InputOp::RELEASE && op.type != InputOp::DROP_KEY && op.type != InputOp::DROP_BUTTON;
}

}  // namespace

InputRecorder &InputRecorder::getInstance() {
  static InputRecorder recorder;
  return recorder;
}

bool InputRecorder::isRecording() const { return m_file != nullptr; }
bool InputRecorder::isReplaying() const { return m_replaying; }
int InputRecorder::getDivergenceStep() const { return m_divergence_step; }
int InputRecorder::getChecksMatched() const { return m_checks_matched; }
// finish() leaves m_replaying set, so this still answers after the run, until stop() clears it.
int InputRecorder::getLastStep() const { return m_replaying ? m_last_step : -1; }
bool InputRecorder::wasInterrupted() const { return m_interrupted != 0; }
// Only raises a flag that finish() reads; it does not end the game.
void InputRecorder::interruptReplay() { m_interrupted = 1; }

void InputRecorder::setProgressReport(std::FILE *stream, int interval_ms) {
  m_progress = stream;
  // An interval of 0, also used for a negative one, reports at every step.
  m_progress_interval_ms = interval_ms < 0 ? 0 : interval_ms;
}

int InputRecorder::startRecording(const std::string &path, int check_interval) {
  // An earlier recording is completed and closed first. Opening with "w" then empties any file
  // already at the path.
  stopRecording();
  m_file = std::fopen(path.c_str(), "w");
  if (m_file == nullptr) {
    LogManager::getInstance().writeLog("InputRecorder::startRecording(): Error! Cannot create recording '%s'.",
                                       path.c_str());
    return -1;
  }
  m_path = path;
  // 0 means no checks along the way; finish() still writes one on the last line.
  m_check_interval = check_interval < 0 ? 0 : check_interval;
  // The header waits for the first endStep(), which takes the seed and window size in force by
  // then.
  m_header_written = false;
  m_inexact_reported = false;
  m_step_events.clear();
  m_has_pending = false;
  m_tape.reset();
  return 0;
}

void InputRecorder::startReplay(const Recording &recording) {
  // Reading uses up a reader, so one is spent on the summary and m_source starts again at the
  // first line.
  RecordingReader pass;
  pass.openRecording(recording);
  std::string error;
  summarise(pass, error);
  m_source.openRecording(recording);
  beginReplay(recording);
}

int InputRecorder::startReplay(const std::string &path, std::string &error) {
  // A first pass checks the whole file, so that a fault at its last line
  // refuses it before anything starts; the replay then reads it again.
  RecordingReader pass;
  RecordingReader source;
  // Stops at the first failure, whose text is left in error. m_source is replaced only after all
  // three calls succeed.
  if (pass.open(path, error) != 0 || summarise(pass, error) != 0 || source.open(path, error) != 0) {
    m_replaying = false;
    // Before start-up the caller tells the person; the log is not open yet.
    LogManager &log = LogManager::getInstance();
    if (log.isStarted()) log.writeLog("InputRecorder::startReplay(): Error! %s", error.c_str());
    return -1;
  }
  m_source = std::move(source);
  beginReplay(pass.getHeader());
  return 0;
}

// Finds the last step of any line, of new input and of a check, which finish() uses to judge an
// early end. With a press at step 10, a check at 20 and a release at 25, a run ending at 22 has
// missed only the release and passes; one ending at 15 has missed the check and counts as
// differing. Returns 0 at the end of the recording and a negative value on a fault.
int InputRecorder::summarise(RecordingReader &reader, std::string &error) {
  m_last_step = m_last_input_step = m_last_check_step = -1;
  m_line_count = 0;
  RecordingLine line;
  int result = 0;
  while ((result = reader.next(line, error)) == 1) {
    m_line_count++;
    m_last_step = line.step;
    if (line.has_check) m_last_check_step = line.step;
    for (const InputOp &op : line.ops)
      if (startsSomething(op)) m_last_input_step = line.step;
  }
  return result;
}

void InputRecorder::beginReplay(const Recording &header) {
  m_replaying = true;
  m_has_current = false;
  m_ended = false;
  m_announced = false;
  m_divergence_step = -1;
  m_checks_matched = 0;
  m_interrupted = 0;
  m_progress_last = std::chrono::steady_clock::now();
  m_tape.reset();
  std::string overrides = header.getConfig();
  // A seed of 42 adds "random_seed:42,", so the replayed run draws the same random numbers as long
  // as the overrides are in place before the seed is used.
  if (header.hasSeed()) overrides += "random_seed:" + std::to_string(header.getSeed()) + ",";
  Config::getInstance().addOverrides(overrides);
  // Has to come last: a failed read sets m_ended and m_divergence_step, which the resets above
  // would wipe out.
  advance(0);
}

// Reads one line ahead into m_next; step serves only to report a failure. At the normal end of the
// recording m_has_next turns false and nothing else happens.
void InputRecorder::advance(int step) {
  std::string error;
  int result = m_source.next(m_next, error);
  m_has_next = result == 1;
  if (result >= 0) return;
  // The file changed since it was checked: what is left cannot be played.
  LogManager::getInstance().writeLog("InputRecorder::replayStep(): Error! %s; the replay ends at step %d.",
                                     error.c_str(), step);
  if (m_divergence_step < 0) m_divergence_step = step;
  m_ended = true;
  endGame();
}

void InputRecorder::reportProgress(int step) {
  if (m_progress == nullptr) return;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (now - m_progress_last < std::chrono::milliseconds(m_progress_interval_ms)) return;
  m_progress_last = now;
  // Widened before multiplying, since step * 100 overflows a 32-bit int from about 21.5 million
  // steps on. Step 450 of 1800 gives 25; a recording whose last step is 0 or less gives 100.
  long long percent = m_last_step > 0 ? static_cast<long long>(step) * 100 / m_last_step : 100;
  std::fprintf(m_progress, "replaying: step %d of %d (%lld%%)\n", step, m_last_step, percent);
  std::fflush(m_progress);
}

void InputRecorder::stop() {
  stopRecording();
  m_replaying = false;
}

void InputRecorder::stopRecording() {
  if (m_file == nullptr) return;
  // The waiting line is written as it stands, without the closing check that finish() adds.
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

// Lines are held back one step because finish() may still have to add its check to the last one;
// written at once, that step would need a second line.
void InputRecorder::writePending() {
  if (!m_has_pending) return;
  writeLine(Recording::lineText(m_pending));
  m_has_pending = false;
}

void InputRecorder::record(const InputEvent &event) {
  if (m_file != nullptr) m_step_events.push_back(event);
}

std::vector<InputEvent> InputRecorder::replayStep(int step) {
  std::vector<InputEvent> events;
  if (!m_replaying) return events;
  if (!m_announced)
    LogManager::getInstance().writeLog("InputRecorder::replayStep(): replaying %d lines up to step %d.", m_line_count,
                                       m_last_step);
  m_announced = true;
  // Lines of steps already gone by (a replay started late) cannot be played.
  while (m_has_next && m_next.step < step) advance(step);
  m_has_current = false;
  if (m_has_next && m_next.step == step) {
    // Moved out before advance() refills m_next. endStep() needs m_current later, for its check.
    m_current = std::move(m_next);
    m_has_current = true;
    advance(step);
  }
  static const std::vector<InputOp> none;
  // The tape is played even for a step without a line, because keys and buttons held from earlier
  // steps still give their events.
  events = m_tape.play(m_has_current ? m_current.ops : none);
  // The events of the last step are still returned; the game is only marked as over. m_ended keeps
  // this to one time, and a recording without lines, whose last step is -1, ends at step 0.
  if (step >= m_last_step && !m_ended) {
    m_ended = true;
    LogManager::getInstance().writeLog("InputRecorder::replayStep(): end of the recording at step %d.", step);
    endGame();
  }
  reportProgress(step);
  return events;
}

void InputRecorder::endStep(int step) {
  if (m_file != nullptr) {
    if (!m_header_written) {
      Recording header;
      Config &config = Config::getInstance();
      header.setSeed(randomSeed());
      header.setConfig("window_horizontal_chars:" + std::to_string(config.getWindowHorizontalChars()) +
                       ",window_vertical_chars:" + std::to_string(config.getWindowVerticalChars()) + ",");
      header.setCheckInterval(m_check_interval);
      writeLine(header.headerText());
      m_header_written = true;
    }
    // Writes the line of an earlier step, now that it is certain not to be the last.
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
    // With an interval of 60, steps 0, 60 and 120 get a check.
    if (m_check_interval > 0 && step % m_check_interval == 0) {
      line.has_check = true;
      line.check = WorldCheck::ofWorld();
    }
    // A step with neither instructions nor a check gets no line; the replay takes the gap as
    // nothing new.
    if (!line.ops.empty() || line.has_check) {
      m_pending = line;
      m_has_pending = true;
    }
  }
  if (m_replaying && m_has_current) {
    const RecordingLine &line = m_current;
    if (!line.has_check) return;
    WorldCheck now = WorldCheck::ofWorld();
    if (now == line.check) {
      m_checks_matched++;
    } else if (m_divergence_step < 0) {
      // Only the first difference is kept and logged, since later ones may just follow from it.
      // Matching checks are counted even after it.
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
    // If the waiting line belongs to the last step, say 300, it keeps its instructions and gains
    // the check. A waiting line of step 240 is written first, and step 300 gets a line with the
    // check alone.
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
    // Tested first, so that a replay stopped on purpose is not counted as differing just for
    // ending early.
    if (m_interrupted) {
      log.writeLog("InputRecorder::finish(): replay stopped at step %d of %d.", last_step, m_last_step);
    } else if (last_step < m_last_step && last_step >= m_last_input_step && last_step >= m_last_check_step) {
      // The game ended itself where the recording's input ends: what follows
      // only lets go of keys or waits, and claims nothing about the world.
      log.writeLog("InputRecorder::finish(): the game ended at step %d, where the recording's input ends (its "
                   "remaining lines, up to step %d, bring nothing more).",
                   last_step, m_last_step);
    } else if (last_step < m_last_step) {
      log.writeLog("InputRecorder::finish(): Warning! The run ended at step %d, before the recording's end at step %d.",
                   last_step, m_last_step);
      // A run cut short counts as differing at its last step, unless an earlier difference was
      // already found.
      if (m_divergence_step < 0) m_divergence_step = last_step;
    }
    if (m_divergence_step >= 0)
      log.writeLog("InputRecorder::finish(): replay differed from the recording first at step %d.", m_divergence_step);
    else if (m_interrupted)
      log.writeLog("InputRecorder::finish(): replay matched the recording up to there: %d checks.", m_checks_matched);
    else
      log.writeLog("InputRecorder::finish(): replay matched the recording: %d checks.", m_checks_matched);
  }
}

}  // namespace vt
