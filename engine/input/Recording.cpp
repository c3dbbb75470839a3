/*
 * Keeps a recording's settings and lines in memory and turns them into text, header first and then
 * one text line per step. Reading goes the other way through RecordingReader, which checks the
 * text and hands back a header and the lines one at a time. The writers here and the parser there
 * must agree on each word, so a change to the format has to be made on both sides. Steps strictly
 * increase from line to line, whether lines are added in code or read from text.
 */
#include "vantor/input/Recording.h"

#include <cstdio>
#include <cstdlib>

#include "vantor/core/Config.h"
#include "vantor/core/files.h"
#include "vantor/input/RecordingReader.h"

namespace vt {

namespace {

// The settings that change what a run does: the world's size.
const char *const REPLAY_CONFIG_KEYS[] = {"window_horizontal_chars", "window_vertical_chars"};

// Enough digits that a float reads back exactly; no more than needed for
// the usual quarter and eighth cells.
std::string numberText(float value) {
  // The longest result, such as -1.17549435e-38, fits with room to spare. A quarter is written as
  // 0.25, while the float nearest 0.1 becomes 0.100000001.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The counterpart of LineReader::readWord(). Keys and buttons share the words hold and drop; the
// reader tells them apart by the name that follows.
std::string opText(const InputOp &op) {
  switch (op.type) {
    case InputOp::PRESS:
      return "+" + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::RELEASE:
      return "-" + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::HOLD_KEY:
      return "hold " + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::DROP_KEY:
      return "drop " + keyName(static_cast<KeyboardKey>(op.code));
    case InputOp::MOVE:
      return "move " + numberText(op.position.getX()) + " " + numberText(op.position.getY());
    case InputOp::CLICK:
      return "click " + mouseButtonName(static_cast<MouseButton>(op.code)) + " " + numberText(op.position.getX()) + " " +
             numberText(op.position.getY());
    case InputOp::POINTER:
      return "pointer " + numberText(op.position.getX()) + " " + numberText(op.position.getY());
    case InputOp::HOLD_BUTTON:
      return "hold " + mouseButtonName(static_cast<MouseButton>(op.code));
    case InputOp::DROP_BUTTON:
      return "drop " + mouseButtonName(static_cast<MouseButton>(op.code));
    case InputOp::CLOSE:
      return "close";
  }
  return "";
}

}  // namespace

// Must stay two words with one blank between them: the reader splits the line at blanks and joins
// two words again to compare.
const char *const Recording::MAGIC = "vantor-recording 1";

bool Recording::isReplayConfigKey(const std::string &key) {
  for (const char *allowed : REPLAY_CONFIG_KEYS)
    if (key == allowed) return true;
  return false;
}

bool Recording::hasSeed() const { return m_has_seed; }
int Recording::getSeed() const { return m_seed; }
// The flag is separate from the value, so 0 is a seed like any other.
void Recording::setSeed(int seed) {
  m_has_seed = true;
  m_seed = seed;
}
std::string Recording::getConfig() const { return m_config; }
int Recording::getCheckInterval() const { return m_check_interval; }
void Recording::setCheckInterval(int steps) { m_check_interval = steps < 0 ? 0 : steps; }
const std::vector<RecordingLine> &Recording::getLines() const { return m_lines; }
int Recording::getLastStep() const { return m_lines.empty() ? -1 : m_lines.back().step; }

// The items are stored only after the last one has passed, so a refusal leaves the old ones in
// place. Empty items are accepted and clear the configuration.
int Recording::setConfig(const std::string &items, std::string *problem) {
  auto refuse = [problem](const std::string &why) {
    if (problem != nullptr) *problem = why;
    return -1;
  };
  // key:value, items; the last comma may be left out.
  std::size_t start = 0;
  while (start < items.size()) {
    std::size_t comma = items.find(',', start);
    if (comma == std::string::npos) comma = items.size();
    std::string item = items.substr(start, comma - start);
    std::size_t colon = item.find(':');
    // The tests run left to right: the key is cut out only once a colon is known to exist with
    // text on both sides of it.
    if (colon == std::string::npos || colon == 0 || colon + 1 == item.size() ||
        !isReplayConfigKey(item.substr(0, colon)))
      return refuse("'config' takes items key:value, of the keys window_horizontal_chars and "
                    "window_vertical_chars");
    // The sizes the configuration itself accepts, written as the recorder
    // writes them.
    std::string value = item.substr(colon + 1);
    // Five digits at most, so strtol cannot overflow. Signs, blanks and a second colon fail the
    // digit test, and the size then stays 0, which the range check below refuses.
    bool digits = value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
    long size = digits ? std::strtol(value.c_str(), nullptr, 10) : 0;
    if (size < 1 || size > MAX_WINDOW_CHARS)
      return refuse("'config': " + item.substr(0, colon) + " must be a whole number of cells from 1 to " +
                    std::to_string(MAX_WINDOW_CHARS) + ", not '" + value + "'");
    start = comma + 1;
  }
  m_config = items;
  // With or without its last comma, window_horizontal_chars:80 is stored as the same text.
  if (!m_config.empty() && m_config.back() != ',') m_config += ',';
  return 0;
}

int Recording::addLine(const RecordingLine &line) {
  // After a line at step 30, another at 30 is refused and one at 31 is accepted.
  if (line.step < 0 || line.step > MAX_STEP || (!m_lines.empty() && line.step <= m_lines.back().step)) return -1;
  m_lines.push_back(line);
  return 0;
}

// Settings left at their defaults are not written, and reading a header without them gives the
// same defaults. The configuration fits the reader's limit of one word because setConfig() lets no
// blank through.
std::string Recording::headerText() const {
  std::string text = std::string(MAGIC) + "\n";
  if (m_has_seed) text += "seed " + std::to_string(m_seed) + "\n";
  if (!m_config.empty()) text += "config " + m_config + "\n";
  if (m_check_interval > 0) text += "check-every " + std::to_string(m_check_interval) + "\n";
  return text;
}

// The check goes last because the reader refuses any word after it. Steps are written as absolute
// numbers, never in the +N form.
std::string Recording::lineText(const RecordingLine &line) {
  std::string text = std::to_string(line.step);
  for (const InputOp &op : line.ops) text += " " + opText(op);
  if (line.has_check) {
    char hash[16];
    // Padded with zeros because the reader wants exactly eight digits: 0x1f is written as
    // 0000001f.
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(line.check.hash));
    text += " check " + std::to_string(line.check.count) + " " + hash;
  }
  return text + "\n";
}

std::string Recording::toText() const {
  std::string text = headerText();
  for (const RecordingLine &line : m_lines) text += lineText(line);
  return text;
}

int Recording::write(const std::string &path) const {
  std::string error;
  return replaceFile(path, toText(), error);
}

int Recording::read(const std::string &path, std::string &error) {
  RecordingReader reader;
  if (reader.open(path, error) != 0) return -1;
  return readAll(reader, error);
}

int Recording::parse(const std::string &text, std::string &error, const std::string &where) {
  RecordingReader reader;
  if (reader.openText(text, error, where) != 0) return -1;
  return readAll(reader, error);
}

// Lines are appended without addLine(), since the reader has already checked their order and the
// step limit.
int Recording::readAll(RecordingReader &reader, std::string &error) {
  // Everything is read into a fresh recording first: a file refused at its
  // last line leaves this one as it was.
  Recording fresh = reader.getHeader();
  RecordingLine line;
  int result = 0;
  while ((result = reader.next(line, error)) == 1) fresh.m_lines.push_back(line);
  // The loop ends with 0 at the end of the text or -1 on an error, for which the reader has
  // already set the message.
  if (result != 0) return -1;
  *this = std::move(fresh);
  return 0;
}

}  // namespace vt
