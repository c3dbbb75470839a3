#include "spriteLoader.h"

#include <cstdlib>

#include "LogManager.h"

namespace vt {

int sprite_line_number = 0;

namespace {

// Removes every line that starts with key and hands each one's value (the text
// after the key and one separator character) to take, in file order. A line
// holding the key alone has no value and is treated as if the key were absent.
template <typename Take>
void takeKeyLines(std::vector<std::string> &lines, const char *key, Take take) {
  const std::string key_text(key);
  for (auto it = lines.begin(); it != lines.end();) {
    const std::string &line = *it;
    if (line.size() > key_text.size() && line.compare(0, key_text.size(), key_text) == 0) {
      take(line, line.substr(key_text.size() + 1));
      it = lines.erase(it);
      sprite_line_number++;
    } else {
      ++it;
    }
  }
}

}  // namespace

std::string getLine(std::istream &file) {
  std::string line;
  std::getline(file, line);
  // A line the file cuts short before its line feed is not a line.
  if (file.eof() || file.fail()) {
    LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
    return "";
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<std::string> readData(std::istream &file, std::string tag) {
  LogManager &log = LogManager::getInstance();
  const std::string begin = "<" + tag + ">";
  const std::string end = "</" + tag + ">";

  std::string line = getLine(file);
  sprite_line_number++;
  if (line != begin) {
    log.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", sprite_line_number, begin.c_str(),
                 line.c_str());
    return {};
  }
  std::vector<std::string> data;
  while (true) {
    line = getLine(file);
    if (line == end) {
      sprite_line_number++;
      return data;
    }
    if (line.empty()) {
      log.writeLog("readData(): Error! Never encountered '%s'.", end.c_str());
      return {};
    }
    data.push_back(line);
  }
}

int matchLineInt(std::vector<std::string> &lines, const char *key) {
  int value = -1;
  takeKeyLines(lines, key, [&value](const std::string &line, const std::string &text) {
    if (value != -1)
      LogManager::getInstance().writeLog(1, "matchLineInt(): Warning! '%s' matches multiple lines.", line.c_str());
    value = atoi(text.c_str());
  });
  return value;
}

std::string matchLineStr(std::vector<std::string> &lines, const char *key) {
  std::string value;
  takeKeyLines(lines, key, [&value](const std::string &line, const std::string &text) {
    if (!value.empty())
      LogManager::getInstance().writeLog(1, "matchLineStr(): Warning! '%s' matches multiple lines.", line.c_str());
    value = text;
  });
  return value;
}

Frame parseFrame(std::vector<std::string> &lines, int width, int height) {
  LogManager &log = LogManager::getInstance();
  // Also guards each row and the "end" line: a body that runs out inside a
  // frame ends the frame here instead of reading past the last line.
  auto outOfLines = [&]() {
    if (!lines.empty()) return false;
    log.writeLog("\tError! Line %d: No more frame data.", sprite_line_number + 1);
    return true;
  };
  if (outOfLines()) return Frame();

  std::string characters;
  for (int row = 0; row < height; row++) {
    if (outOfLines()) return Frame();
    const std::string line = lines.front();
    sprite_line_number++;
    if (static_cast<long>(line.size()) != static_cast<long>(width)) {
      log.writeLog("\tError! Line %d: Line length is %d (frame width is %d).", sprite_line_number,
                   static_cast<int>(line.size()), width);
      log.writeLog("\tLine %d: '%s'", sprite_line_number, line.c_str());
      return Frame();
    }
    characters += line;
    lines.erase(lines.begin());
  }

  if (outOfLines()) return Frame();
  const std::string line = lines.front();
  sprite_line_number++;
  if (line != "end") {
    log.writeLog("\tError! Line %d: Expected '%s'.", sprite_line_number, "end");
    log.writeLog("\tLine %d: '%s'", sprite_line_number, line.c_str());
    return Frame();
  }
  lines.erase(lines.begin());
  return Frame(width, height, characters);
}

}  // namespace vt
