#include "vantor/base/platform.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {
namespace platform {

WallTime utcWallTime() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // Seconds since the epoch count no leap seconds, so UTC's minute and second
  // are plain remainders (the clock asks twice a step: no calendar needed).
  long long seconds = static_cast<long long>(now.tv_sec);
  return WallTime{static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60),
                  static_cast<int>(now.tv_nsec / 1000000)};
}

void sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  // The page's loop: the browser runs (draws, takes input) while we wait.
  emscripten_sleep(static_cast<unsigned int>(milliseconds));
  return;
#endif
  struct timespec remaining;
  remaining.tv_sec = milliseconds / 1000;
  remaining.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
  while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
  }
}

void yieldToHost() {
#ifdef __EMSCRIPTEN__
  // Only a page has a host waiting; a run under node goes on at full speed.
  static const bool in_page = EM_ASM_INT({ return typeof document !== 'undefined' ? 1 : 0; }) != 0;
  if (in_page) emscripten_sleep(0);
#endif
}

bool beginTimerPeriod() { return true; }
bool endTimerPeriod() { return true; }

std::string captureStandardError(const std::function<void()> &work) {
  std::FILE *sink = std::tmpfile();
  int saved = sink != nullptr ? dup(STDERR_FILENO) : -1;
  if (saved < 0) {
    if (sink != nullptr) std::fclose(sink);
    work();
    return std::string();
  }
  std::fflush(stderr);
  dup2(fileno(sink), STDERR_FILENO);
  work();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);

  std::string text;
  std::rewind(sink);
  char buffer[512];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, sink)) > 0) text.append(buffer, got);
  std::fclose(sink);
  return text;
}

}  // namespace platform
}  // namespace vt
