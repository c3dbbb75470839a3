/*
 * Reads a recording line by line and checks it on the way, so a caller need not hold all of it.
 * Opening starts from a clean reader, takes in the header and parses the first step line too,
 * because that line is what shows the header has ended; next() then hands out that line before it
 * reads on. A recording already in memory can be the source instead, which bypasses the parsing.
 * The state is 1 while lines may follow, 0 at the end and -1 after a refusal, which is final until
 * the reader is opened again.
 */
#include "vantor/input/RecordingReader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vt {

namespace {

// Leaves value alone on failure. The end test refuses trailing text such as 1.5x, errno catches
// overflow, and the finite test refuses inf and nan, which strtof accepts as numbers.
bool parseFloat(const std::string &text, float &value) {
  if (text.empty()) return false;
  char *end = nullptr;
  errno = 0;
  float parsed = std::strtof(text.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool parseInt(const std::string &text, int &value, int low, int high) {
  // strtol would skip leading blanks and take a plus sign, so the first character is checked here.
  // A lone minus passes this test but converts nothing and fails the end test below.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
  char *end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool parseHash(const std::string &text, std::uint32_t &hash) {
  // Eight hexadecimal digits always fit 32 bits. Checking each character first also keeps out the
  // sign and the 0x prefix that strtoul would take.
  if (text.size() != 8) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  hash = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

// Reads the words of one line into a RecordingLine; "" on success, else what
// is wrong.
class LineReader {
 public:
  // Expects the words after the step number. read(), readWord() and take() share one position, so
  // a word's arguments are used up before the next word is looked at.
  explicit LineReader(std::vector<std::string> words) : m_words(std::move(words)) {}

  std::string read(RecordingLine &line) {
    while (m_next < m_words.size()) {
      if (line.has_check) return "nothing may follow the check";
      std::string word = m_words[m_next++];
      // InputTape::play() stops at a close, so instructions after it would be silently lost.
      if (!line.ops.empty() && line.ops.back().type == InputOp::CLOSE && word != "check")
        return "nothing but the check may follow 'close'";
      std::string problem = readWord(word, line);
      if (!problem.empty()) return problem;
    }
    return "";
  }

 private:
  std::string readWord(const std::string &word, RecordingLine &line) {
    InputOp op;
    // Words come from wordsOf(), which never gives an empty one, so there is a first character to
    // test.
    if (word[0] == '+' || word[0] == '-') {
      op.type = word[0] == '+' ? InputOp::PRESS : InputOp::RELEASE;
      op.code = keyFromName(word.substr(1));
      if (op.code == UNDEFINED_KEY) return "unknown key '" + word.substr(1) + "'";
    } else if (word == "hold" || word == "drop") {
      std::string name;
      if (!take(name)) return "'" + word + "' needs a key or a mouse button";
      // Buttons are tried first; a name that is no button from LEFT up is then looked up as a key.
      int button = mouseButtonFromName(name);
      if (button >= LEFT) {
        op.type = word == "hold" ? InputOp::HOLD_BUTTON : InputOp::DROP_BUTTON;
        op.code = button;
      } else {
        op.type = word == "hold" ? InputOp::HOLD_KEY : InputOp::DROP_KEY;
        op.code = keyFromName(name);
        if (op.code == UNDEFINED_KEY) return "unknown key or mouse button '" + name + "'";
      }
    } else if (word == "move" || word == "pointer") {
      op.type = word == "move" ? InputOp::MOVE : InputOp::POINTER;
      if (!takePosition(op.position)) return "'" + word + "' needs two numbers, x and y in cells";
    } else if (word == "click") {
      op.type = InputOp::CLICK;
      std::string name;
      if (!take(name)) return "'click' needs a button (LEFT, RIGHT, MIDDLE or NONE) and x and y";
      op.code = mouseButtonFromName(name);
      // Only the result for an unknown name is refused here. This is looser than hold and drop,
      // which need LEFT or above, because a click may also name NONE.
      if (op.code == -2) return "unknown mouse button '" + name + "'";
      if (!takePosition(op.position)) return "'click' needs two numbers after the button, x and y in cells";
    } else if (word == "close") {
      op.type = InputOp::CLOSE;
    } else if (word == "check") {
      std::string count;
      std::string hash;
      if (!take(count) || !take(hash) || !parseInt(count, line.check.count, 0, INT_MAX) ||
          !parseHash(hash, line.check.hash))
        return "'check' needs an object count and an 8-digit hexadecimal checksum";
      // The check belongs to the line itself and is not an instruction, so this branch returns
      // before anything is added to ops.
      line.has_check = true;
      return "";
    } else {
      return "unknown instruction '" + word + "'";
    }
    line.ops.push_back(op);
    return "";
  }

  bool take(std::string &word) {
    if (m_next >= m_words.size()) return false;
    word = m_words[m_next++];
    return true;
  }
  // The position is set only when both numbers are good: a bad y does not leave a new x behind.
  bool takePosition(Vector &position) {
    std::string x;
    std::string y;
    float fx = 0;
    float fy = 0;
    if (!take(x) || !take(y) || !parseFloat(x, fx) || !parseFloat(y, fy)) return false;
    position = Vector(fx, fy);
    return true;
  }

  std::vector<std::string> m_words;
  std::size_t m_next = 0;
};

// Runs of blanks count as one separator, and a blank line gives no words, which the callers take
// as a line to skip. The casts are needed because isspace is undefined for negative characters.
std::vector<std::string> wordsOf(const std::string &text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) i++;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The text before a comment: '#' at the start or after a blank.
std::string withoutComment(const std::string &line) {
  // For "12 move 3 4 # up" this gives the text before the '#'. A '#' inside a word, as in a#b, is
  // kept.
  for (std::size_t i = 0; i < line.size(); i++)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

}  // namespace

int RecordingReader::open(const std::string &path, std::string &error) {
  *this = RecordingReader();
  m_where = "recording '" + path + "'";
  // Binary mode hands over the bytes as they are in the file, so the size limits count real bytes
  // and readRawLine() deals with carriage returns itself.
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!file->is_open()) {
    error = m_where + ": cannot be opened";
    // Kept so that next(), if called anyway, fails with the same message.
    m_error = error;
    m_state = -1;
    return -1;
  }
  m_in = std::move(file);
  return start(error);
}

int RecordingReader::openText(const std::string &text, std::string &error, const std::string &where) {
  *this = RecordingReader();
  m_where = where;
  m_in = std::make_unique<std::istringstream>(text);
  return start(error);
}

// Copies the header and the lines, so the recording may change or go away afterwards. No stream is
// opened and start() is not run; next() walks the copied lines.
void RecordingReader::openRecording(const Recording &recording) {
  *this = RecordingReader();
  if (recording.hasSeed()) m_header.setSeed(recording.getSeed());
  m_header.setConfig(recording.getConfig());
  m_header.setCheckInterval(recording.getCheckInterval());
  m_lines = recording.getLines();
  m_from_lines = true;
  m_state = 1;
}

const Recording &RecordingReader::getHeader() const { return m_header; }

// Puts the source and the current line number before the problem, and returns -1 so that callers
// can refuse and return in one statement. Dropping the stream means reading cannot go on past the
// bad line.
int RecordingReader::refuse(const std::string &problem, std::string &error) {
  error = m_where + " line " + std::to_string(m_line_number) + ": " + problem;
  m_error = error;
  m_state = -1;
  m_in.reset();
  return -1;
}

// One line without its line end (and without a carriage return before it):
// 1; 0 at the end of the text; -1 when the line or the text is too long or
// the last line has no end. Byte by byte, so that nothing past the limits is
// ever held.
int RecordingReader::readRawLine(std::string &raw, std::string &error) {
  raw.clear();
  std::streambuf *buffer = m_in->rdbuf();
  int c = buffer->sbumpc();
  // The end of the text is a clean end only here, before a line has begun. Once a byte has been
  // read, the line needs its line feed.
  if (c == std::char_traits<char>::eof()) return 0;
  m_line_number++;
  for (;; c = buffer->sbumpc()) {
    if (c == std::char_traits<char>::eof()) return refuse("truncated (the line has no end)", error);
    // Counts over the whole text, line feeds included, and never starts again at a new line.
    if (++m_bytes > MAX_BYTES)
      return refuse("the recording is longer than " + std::to_string(MAX_BYTES) + " bytes, the most one may have",
                    error);
    if (c == '\n') break;
    // Room for a carriage return before the line end.
    if (raw.size() > static_cast<std::size_t>(MAX_LINE_BYTES))
      return refuse("the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes, the most a line may have",
                    error);
    raw.push_back(static_cast<char>(c));
  }
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  // The loop lets one byte too many through in case it is a carriage return. A line of the longest
  // length plus a carriage return is back within the limit here; one with an ordinary extra byte
  // is refused.
  if (raw.size() > static_cast<std::size_t>(MAX_LINE_BYTES))
    return refuse("the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes, the most a line may have",
                  error);
  return 1;
}

// Reads the magic and the header, up to and including the first step line.
int RecordingReader::start(std::string &error) {
  m_state = 1;
  bool magic_seen = false;
  std::string raw;
  int result = 0;
  while ((result = readRawLine(raw, error)) == 1) {
    std::vector<std::string> words = wordsOf(withoutComment(raw));
    // Blank lines and comments are skipped everywhere, even before the magic line, but they still
    // count in line numbers.
    if (words.empty()) continue;
    const std::string &first = words[0];
    if (!magic_seen) {
      if (words.size() != 2 || first + " " + words[1] != Recording::MAGIC)
        return refuse(std::string("not a recording: the first line must be '") + Recording::MAGIC + "'", error);
      magic_seen = true;
      continue;
    }
    // These may come in any order, and a repeated one replaces the earlier value.
    if (first == "seed" || first == "config" || first == "check-every") {
      if (words.size() != 2) return refuse("'" + first + "' needs one value", error);
      if (first == "seed") {
        int seed = 0;
        // INT_MIN itself is refused, so the range is the same on both sides of zero.
        if (!parseInt(words[1], seed, INT_MIN + 1, INT_MAX)) return refuse("the seed must be an integer", error);
        m_header.setSeed(seed);
      } else if (first == "config") {
        std::string problem;
        if (m_header.setConfig(words[1], &problem) != 0) return refuse(problem, error);
      } else {
        int interval = 0;
        if (!parseInt(words[1], interval, 0, INT_MAX)) return refuse("'check-every' needs a number of steps", error);
        m_header.setCheckInterval(interval);
      }
      continue;
    }
    // This line has already been taken from the stream, so it is parsed now and kept for the first
    // next(). A mistake in it therefore makes opening fail, while one in a later line appears only
    // when next() gets there.
    if (readStepLine(words, m_first, error) != 0) return -1;
    m_has_first = true;
    return 0;
  }
  if (result != 0) return -1;
  if (!magic_seen) {
    m_line_number = m_line_number == 0 ? 1 : m_line_number;
    return refuse(std::string("not a recording: the first line must be '") + Recording::MAGIC + "'", error);
  }
  // A header without any step is a valid recording, and next() reports its end at once.
  m_state = 0;
  return 0;
}

int RecordingReader::readStepLine(std::vector<std::string> &words, RecordingLine &line, std::string &error) {
  const std::string &first = words[0];
  if (first == "seed" || first == "config" || first == "check-every")
    return refuse("'" + first + "' belongs to the header, before the first step", error);
  // A step: absolute, or "+N" steps after the previous line.
  line = RecordingLine();
  line.line_number = m_line_number;
  bool relative = first[0] == '+';
  std::string digits = relative ? first.substr(1) : first;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    // Chooses the message: a line starting with move is told that it lacks a step, while 12x is
    // called a bad step number.
    if (std::isalpha(static_cast<unsigned char>(first[0])) || first[0] == '+' || first[0] == '-')
      return refuse("a line must begin with its step number (or +N steps after the previous line), not '" + first +
                        "'",
                    error);
    return refuse("bad step number '" + first + "'", error);
  }
  // Counted wide, and summed wide: however a step is written, none gets
  // past the cap (a number of more digits than it has is past it too).
  const std::size_t MOST_DIGITS = 12;
  // -1 stands for a number too long to convert. Twelve digits plus the previous step stay far
  // inside long long, so the sum below cannot overflow.
  long long number = digits.size() > MOST_DIGITS ? -1 : std::strtoll(digits.c_str(), nullptr, 10);
  if (relative && number == 0) return refuse("'+0' is the previous line's step: steps must move on", error);
  // After step 30, +5 means step 35. On the first step line it counts from 0, so +5 means step 5.
  long long step = number < 0 ? number : relative ? (m_last_step < 0 ? 0 : m_last_step) + number : number;
  if (step < 0 || step > Recording::MAX_STEP)
    return refuse("step " + (step < 0 ? first : std::to_string(step)) + " is past step " +
                      std::to_string(Recording::MAX_STEP) + ", the last a recording may reach",
                  error);
  line.step = static_cast<int>(step);
  // A negative last step means there is no previous line, so the first one may be at step 0.
  if (m_last_step >= 0 && line.step <= m_last_step)
    return refuse("step " + std::to_string(line.step) + " is out of order: it must come after step " +
                      std::to_string(m_last_step),
                  error);
  // The variable first refers to words[0], so it must not be used after this.
  words.erase(words.begin());
  std::string problem = LineReader(words).read(line);
  if (!problem.empty()) return refuse(problem, error);
  // Moves on only once the whole line is accepted; the next line's +N and order check start from
  // here.
  m_last_step = line.step;
  return 0;
}

// Returns 1 with a line, 0 at the end or -1 on an error. The end and an error both last: further
// calls give the same answer again.
int RecordingReader::next(RecordingLine &line, std::string &error) {
  if (m_state == -1) {
    error = m_error;
    return -1;
  }
  if (m_state == 0) return 0;
  if (m_from_lines) {
    if (m_next_index >= m_lines.size()) {
      m_state = 0;
      return 0;
    }
    // Lines from a recording in memory are handed out as they stand, without the checks made on
    // text.
    line = m_lines[m_next_index++];
    return 1;
  }
  if (m_has_first) {
    line = m_first;
    m_has_first = false;
    return 1;
  }
  std::string raw;
  int result = 0;
  while ((result = readRawLine(raw, error)) == 1) {
    std::vector<std::string> words = wordsOf(withoutComment(raw));
    if (words.empty()) continue;
    if (readStepLine(words, line, error) != 0) return -1;
    return 1;
  }
  if (result != 0) return -1;
  m_state = 0;
  // Lets go of the source as soon as its end is reached, which closes a file without waiting for
  // the reader to be destroyed.
  m_in.reset();
  return 0;
}

}  // namespace vt
