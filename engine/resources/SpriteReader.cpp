/*
 * Turns a text stream into a Sprite in one forward pass over header, body and footer, giving up at
 * the first section that fails. readData() collects the lines of a whole section; takeKeyLines()
 * then picks the header and footer apart by key, while parseFrame() eats the body from the front.
 * Both remove the lines they accept, so whatever remains was not understood. Since a section is
 * read before its lines are used, m_line_number is kept by hand and does not simply follow the
 * stream.
 */
#include "vantor/resources/SpriteReader.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// The colour words of a sprite file's "color" key: the named colours, and
// "default" for white.
bool spriteColorFromName(const std::string &name, Color &color) {
  if (name != "default") return colorFromName(name, color);
  color = WHITE;
  return true;
}

}  // namespace

// Only a reference is kept, so the stream must outlive the reader.
SpriteReader::SpriteReader(std::istream &file) : m_file(file), m_line_number(0) {}

std::unique_ptr<Sprite> SpriteReader::read(const std::string &label) {
  Header header;
  if (!readHeader(header)) return nullptr;
  std::unique_ptr<Sprite> sprite = readBody(header);
  if (sprite == nullptr || !readFooter()) return nullptr;
  // Reached only when all three sections were accepted; on the earlier returns the unique_ptr
  // destroys a sprite already built.
  sprite->setLabel(label);
  return sprite;
}

bool SpriteReader::readHeader(Header &header) {
  LogManager &log = LogManager::getInstance();
  std::vector<std::string> lines = readData("HEADER");
  // Empty after an error, but also when nothing stands between the tags; either way the sprite is
  // refused.
  if (lines.empty()) return false;
  const char *const required[] = {"frames", "width", "height"};
  int values[3];
  for (int i = 0; i < 3; i++) values[i] = matchLineInt(lines, required[i]);
  for (int i = 0; i < 3; i++) {
    // -1 is the marker for an absent key, so a header that literally says -1 is reported as
    // missing too.
    if (values[i] == -1) {
      log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in header.", required[i]);
      return false;
    }
  }
  header.frames = values[0];
  header.width = values[1];
  header.height = values[2];

  header.color_name = matchLineStr(lines, "color");
  if (header.color_name.empty()) {
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "color");
    header.color_name = "default";
  }
  std::string transparency_text = matchLineStr(lines, "transparency");
  header.transparency = 0;
  if (!transparency_text.empty())
    header.transparency = transparency_text[0];
  else
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "transparency");
  header.slowdown = matchLineInt(lines, "slowdown");
  if (header.slowdown == -1) {
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "slowdown");
    header.slowdown = 0;
  }
  if (!lines.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused HEADER lines:");
    for (const std::string &line : lines) log.writeLog(1, "\t'%s'", line.c_str());
    // takeKeyLines() counted the lines it took, so the ones left over are added here. Five header
    // lines plus the two tags then give 7, the line of "</HEADER>".
    m_line_number += static_cast<int>(lines.size());
  }
  log.writeLog(5, "\t      Frames: %d", header.frames);
  log.writeLog(5, "\t       Width: %d", header.width);
  log.writeLog(5, "\t      Height: %d", header.height);
  log.writeLog(5, "\t    Slowdown: %d", header.slowdown);
  if (header.transparency != 0)
    log.writeLog(5, "\tTransparency: %c", header.transparency);
  else
    log.writeLog(5, "\tTransparency: (none)");
  log.writeLog(5, "\t       Color: %s", header.color_name.c_str());
  return true;
}

std::unique_ptr<Sprite> SpriteReader::readBody(const Header &header) {
  LogManager &log = LogManager::getInstance();
  std::vector<std::string> body = readData("BODY");
  if (body.empty()) return nullptr;
  // Every frame takes at least its "end" line, so a body can never fill more
  // frames than it has lines: a huge "frames" value gets no huge storage.
  int capacity = header.frames < static_cast<int>(body.size()) ? header.frames : static_cast<int>(body.size());
  // With "frames" at 1000000 and a body of 12 lines, the capacity is 12, and the loop below fails
  // in parseFrame() once the lines run out.
  std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(capacity));
  if (sprite == nullptr) {
    log.writeLog("ResourceManager::loadSprite(): Error! Unable to create Sprite.");
    return nullptr;
  }
  sprite->setWidth(header.width);
  sprite->setHeight(header.height);
  sprite->setSlowdown(header.slowdown);
  // Set before any frame is inserted, so that each frame's unseen answer is worked out just once.
  sprite->setTransparency(header.transparency);
  Color color = WHITE;
  if (!spriteColorFromName(header.color_name, color)) {
    log.writeLog("ResourceManager::loadSprite(): Error! Unrecognized color '%s'.", header.color_name.c_str());
    log.writeLog("  Valid colors are: black, red, green, yellow,");
    log.writeLog("                    blue, magenta, cyan and white.");
    return nullptr;
  }
  sprite->setColor(color);

  // readData counted the "</BODY>" line already; it is counted again where it
  // stands, after the frames.
  m_line_number--;
  for (int i = 0; i < header.frames; i++) {
    Frame frame = parseFrame(body, header.width, header.height);
    // An empty frame is how parseFrame() reports an error. A height of 0 also yields no characters
    // and is refused here.
    if (frame.getString().empty()) {
      log.writeLog("ResourceManager::loadSprite(): Error! No frame data to add.");
      return nullptr;
    }
    if (sprite->insertFrame(std::move(frame)) != 0) {
      log.writeLog("ResourceManager::loadSprite(): Error! Cannot add Frame.");
      log.writeLog("\tFramecount is %d, max is %d", sprite->getFrameCount() + 1, header.frames);
      return nullptr;
    }
  }
  m_line_number++;
  if (!body.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Error! Extra BODY:");
    for (const std::string &line : body) {
      log.writeLog("\tline %d: %s", m_line_number, line.c_str());
      m_line_number++;
    }
    return nullptr;
  }
  return sprite;
}

bool SpriteReader::readFooter() {
  LogManager &log = LogManager::getInstance();
  std::vector<std::string> footer = readData("FOOTER");
  if (footer.empty()) return false;
  // The version only has to be present; its text is not compared with anything.
  std::string version = matchLineStr(footer, "version");
  if (version.empty()) {
    log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in FOOTER (line %d).", "version", m_line_number);
    return false;
  }
  if (!footer.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused FOOTER lines:");
    for (const std::string &line : footer) log.writeLog(1, "\t'%s'", line.c_str());
  }
  return true;
}

// A line holding the key alone has no value and is treated as if the key were
// absent; a value is the text after the key and one separator character.
template <typename Take>
void SpriteReader::takeKeyLines(std::vector<std::string> &lines, const char *key, Take take) {
  const std::string key_text(key);
  for (auto it = lines.begin(); it != lines.end();) {
    const std::string &line = *it;
    // The line must be longer than the key, which also keeps the start of the substr() below
    // within the string. For key "width" and line "width 8", the value starts at index 6 and is
    // "8". Only the prefix is compared, so a longer word that begins with the key matches as well.
    if (line.size() > key_text.size() && line.compare(0, key_text.size(), key_text) == 0) {
      take(line, line.substr(key_text.size() + 1));
      // Erasing ends the life of the line reference, so take() has to run first; erase() returns
      // the iterator of the following line.
      it = lines.erase(it);
      m_line_number++;
    } else {
      ++it;
    }
  }
}

std::string SpriteReader::getLine() {
  std::string line;
  std::getline(m_file, line);
  // A line the file cuts short before its line feed is not a line.
  if (m_file.eof() || m_file.fail()) {
    LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
    return "";
  }
  // The resource manager opens the file in binary mode, so a carriage return before the line feed
  // arrives here as part of the line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<std::string> SpriteReader::readData(const std::string &tag) {
  LogManager &log = LogManager::getInstance();
  const std::string begin = "<" + tag + ">";
  const std::string end = "</" + tag + ">";

  std::string line = getLine();
  m_line_number++;
  // The tag must be the very next line and match exactly, so neither a blank line nor trailing
  // spaces may stand between or after the section tags. A failed read returns an empty line and
  // ends up here too.
  if (line != begin) {
    log.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", m_line_number, begin.c_str(), line.c_str());
    return {};
  }
  std::vector<std::string> data;
  while (true) {
    line = getLine();
    if (line == end) {
      m_line_number++;
      return data;
    }
    // getLine() returns an empty string both at the end of the file and for a blank line, so a
    // blank line inside a section ends the read as an error. Without this test a file cut short
    // would loop forever.
    if (line.empty()) {
      log.writeLog("readData(): Error! Never encountered '%s'.", end.c_str());
      return {};
    }
    data.push_back(line);
  }
}

int SpriteReader::matchLineInt(std::vector<std::string> &lines, const char *key) {
  int value = -1;
  takeKeyLines(lines, key, [&value](const std::string &line, const std::string &text) {
    if (value != -1)
      LogManager::getInstance().writeLog(1, "matchLineInt(): Warning! '%s' matches multiple lines.", line.c_str());
    // atoi() gives 0 for text that does not start with a number. Lines "width 8" and "width 9" log
    // one warning and yield 9.
    value = atoi(text.c_str());
  });
  return value;
}

std::string SpriteReader::matchLineStr(std::vector<std::string> &lines, const char *key) {
  std::string value;
  takeKeyLines(lines, key, [&value](const std::string &line, const std::string &text) {
    if (!value.empty())
      LogManager::getInstance().writeLog(1, "matchLineStr(): Warning! '%s' matches multiple lines.", line.c_str());
    value = text;
  });
  return value;
}

// Takes one frame off the front of lines, leaving the next frame first for the following call.
// With width 3 and height 2, the lines "abc", "def" and "end" become the characters "abcdef" and
// all three are removed.
Frame SpriteReader::parseFrame(std::vector<std::string> &lines, int width, int height) {
  LogManager &log = LogManager::getInstance();
  // Also guards each row and the "end" line: a body that runs out inside a
  // frame ends the frame here instead of reading past the last line.
  auto outOfLines = [&]() {
    if (!lines.empty()) return false;
    // The missing line has not been counted yet, hence the + 1.
    log.writeLog("\tError! Line %d: No more frame data.", m_line_number + 1);
    return true;
  };
  if (outOfLines()) return Frame();

  std::string characters;
  for (int row = 0; row < height; row++) {
    if (outOfLines()) return Frame();
    const std::string line = lines.front();
    m_line_number++;
    // Rows are neither padded nor cut: index y * width + x finds a cell only when each row has
    // exactly the frame's width.
    if (static_cast<long>(line.size()) != static_cast<long>(width)) {
      log.writeLog("\tError! Line %d: Line length is %d (frame width is %d).", m_line_number,
                   static_cast<int>(line.size()), width);
      log.writeLog("\tLine %d: '%s'", m_line_number, line.c_str());
      return Frame();
    }
    characters += line;
    lines.erase(lines.begin());
  }

  if (outOfLines()) return Frame();
  const std::string line = lines.front();
  m_line_number++;
  // A frame with more rows than the header's height fails here, because its extra row stands where
  // "end" is expected.
  if (line != "end") {
    log.writeLog("\tError! Line %d: Expected '%s'.", m_line_number, "end");
    log.writeLog("\tLine %d: '%s'", m_line_number, line.c_str());
    return Frame();
  }
  lines.erase(lines.begin());
  return Frame(width, height, characters);
}

}  // namespace vt
