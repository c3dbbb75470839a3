// The configuration reader and the attribute matcher on any text. The input's
// first line is a key to look up; the rest is the attribute string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Config.h"
#include "LogManager.h"
#include "match.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  setenv("VANTOR_CONFIG", "/nonexistent/vt-config.txt", 1);
  // Refused values are logged; the log is thrown away.
  setenv("VANTOR_LOG", "/dev/null", 1);
  vt::LogManager::getInstance().startUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  std::size_t newline = input.find('\n');
  std::string key = newline == std::string::npos ? std::string() : input.substr(0, newline);
  std::string text = newline == std::string::npos ? input : input.substr(newline + 1);

  vt::Config &config = vt::Config::getInstance();
  config.reset();
  config.loadConfig(text);
  config.logConfig();
  vt::match(text, key);
  vt::match("", key);
  vt::match("", "frame_time");
  return 0;
}
