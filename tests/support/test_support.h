#pragma once

#include <string>
#include <vector>

namespace vt_test {

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &text);
// A fresh, empty folder under the system's temporary folder.
std::string makeTempDir();
std::vector<std::string> splitLines(const std::string &text);
// The text of each log line after its time and step-count prefix.
std::vector<std::string> logMessages(const std::string &log_text);
bool contains(const std::string &text, const std::string &part);

// Sends the log into a file of its own for the life of the capture.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::string text() const;
  std::vector<std::string> messages() const;
  const std::string &path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace vt_test
