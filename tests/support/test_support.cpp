/*
 * Gives tests file access, temporary folders, text helpers and a log they can read back.
 * LogCapture puts its log file in a folder from makeTempDir(), points the log there through the
 * environment, and reads it through readFile() and logMessages(). The folders are removed together
 * at program exit, not when a capture ends.
 */
#include "test_support.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LogManager.h"

namespace vt_test {

std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  return buffer.str();
}

void writeFile(const std::string &path, const std::string &text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

namespace {

// Removes every folder made by makeTempDir when the test program ends.
class TempDirs {
 public:
  ~TempDirs() {
    // With an error code, remove_all() reports failure there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    for (const std::string &dir : m_dirs) std::filesystem::remove_all(dir, ignored);
  }
  void add(const std::string &dir) { m_dirs.push_back(dir); }

 private:
  std::vector<std::string> m_dirs;
};

TempDirs &tempDirs() {
  static TempDirs dirs;
  return dirs;
}

}  // namespace

std::string makeTempDir() {
  // A writable array, because mkdtemp() replaces the X's in place.
  char pattern[] = "/tmp/vt-test-XXXXXX";
  const char *dir = mkdtemp(pattern);
  // The shared fallback folder is not added to the list, or it would be wiped at exit.
  if (dir == nullptr) return std::string("/tmp");
  tempDirs().add(dir);
  return std::string(dir);
}

std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> logMessages(const std::string &log_text) {
  // "hh:mm:ss " is 9 characters, then "%4d " at least 5 more.
  std::vector<std::string> messages;
  for (const std::string &line : splitLines(log_text)) {
    std::size_t after_time = line.find(' ');
    if (after_time == std::string::npos) continue;
    std::size_t pos = after_time + 1;
    while (pos < line.size() && line[pos] == ' ') pos++;
    while (pos < line.size() && (isdigit(static_cast<unsigned char>(line[pos])) || line[pos] == '-')) pos++;
    // Skips the one space after the count: "10:00:00   12 Hello" gives "Hello", and a line that
    // ends with its count gives an empty message.
    messages.push_back(pos < line.size() ? line.substr(pos + 1) : std::string());
  }
  return messages;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

LogCapture::LogCapture() : m_path(makeTempDir() + "/test.log") {
  // Set before startUp(), and a log already running is stopped first, so that the log starts anew
  // with this path in place.
  setenv("VANTOR_LOG", m_path.c_str(), 1);
  vt::LogManager &log = vt::LogManager::getInstance();
  if (log.isStarted()) log.shutDown();
  log.startUp();
  log.setFlush(true);
}

LogCapture::~LogCapture() {
  vt::LogManager &log = vt::LogManager::getInstance();
  if (log.isStarted()) log.shutDown();
  unsetenv("VANTOR_LOG");
}

std::string LogCapture::text() const { return readFile(m_path); }
std::vector<std::string> LogCapture::messages() const { return logMessages(text()); }

}  // namespace vt_test
