#include "TerminalSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace vt {

namespace {

// Everything here is read by the signal handlers: plain data, set before
// the handlers are installed.

// Alternate screen, hidden cursor, no wrap at the right edge (the last
// column is written like any other), mouse clicks and any motion as SGR
// reports, focus reports, and the question whether the keyboard
// enhancement protocol is spoken (an answer comes only where it is).
const char ENTER[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?1004h\x1b[?u";
// The same undone, colours reset, the shell's screen back.
const char LEAVE[] = "\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[?7h\x1b[0m\x1b[?25h\x1b[?1049l";
// Key events for every key, with repeats and releases (pushed on the
// terminal's stack of keyboard modes, popped when leaving).
const char KEYS_ON[] = "\x1b[>11u";
const char KEYS_OFF[] = "\x1b[<u";

const int HANDLED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                               SIGILL, SIGABRT, SIGWINCH, SIGTSTP, SIGCONT};
const int SIGNAL_COUNT = sizeof HANDLED_SIGNALS / sizeof HANDLED_SIGNALS[0];

struct State {
  bool open = false;
  int in = -1;
  int out = -1;
  termios saved{};
  struct sigaction previous[SIGNAL_COUNT];
  bool installed[SIGNAL_COUNT] = {};
  // Standard error while the terminal is taken: a file its text waits in,
  // and the stream it goes back to.
  int kept_errors = -1;
  int real_errors = -1;
  off_t errors_shown = 0;
};

State g_state;
// Set by the handlers, read by the program.
volatile sig_atomic_t g_given_back = 0;  // the terminal is the shell's again (or gone)
volatile sig_atomic_t g_stopped = 0;     // given back for a stop (SIGTSTP), to be taken again
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_hung_up = 0;
volatile sig_atomic_t g_keys_reported = 0;

void writeAll(int fd, const char *bytes, std::size_t count) {
  while (count > 0) {
    ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd ready{fd, POLLOUT, 0};
        if (poll(&ready, 1, 1000) > 0) continue;
      }
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// Standard error back where it was, and what was written to it meanwhile.
void showKeptErrors() {
  if (g_state.real_errors < 0) return;
  dup2(g_state.real_errors, STDERR_FILENO);
  if (g_state.kept_errors < 0) return;
  if (lseek(g_state.kept_errors, g_state.errors_shown, SEEK_SET) < 0) return;
  char buffer[1024];
  ssize_t got;
  while ((got = ::read(g_state.kept_errors, buffer, sizeof buffer)) > 0) {
    writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
    g_state.errors_shown += got;
  }
}

void keepErrors() {
  if (g_state.kept_errors < 0) return;
  lseek(g_state.kept_errors, 0, SEEK_END);
  dup2(g_state.kept_errors, STDERR_FILENO);
}

// Async-signal-safe: only write(), tcsetattr(), dup2() and friends.
void giveBack() {
  if (!g_state.open || g_given_back) return;
  g_given_back = 1;
  if (g_keys_reported) writeAll(g_state.out, KEYS_OFF, sizeof KEYS_OFF - 1);
  writeAll(g_state.out, LEAVE, sizeof LEAVE - 1);
  // Reports still on their way are dropped, not typed into the shell.
  tcsetattr(g_state.in, TCSAFLUSH, &g_state.saved);
  showKeptErrors();
}

void takeAgain() {
  termios raw = g_state.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Ctrl+C arrives as a byte: the game closes as when its window is closed.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // A read returns at once with what there is.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(g_state.in, TCSAFLUSH, &raw);
  writeAll(g_state.out, ENTER, sizeof ENTER - 1);
  if (g_keys_reported) writeAll(g_state.out, KEYS_ON, sizeof KEYS_ON - 1);
  keepErrors();
  g_given_back = 0;
}

int signalIndex(int signal_number) {
  for (int i = 0; i < SIGNAL_COUNT; i++)
    if (HANDLED_SIGNALS[i] == signal_number) return i;
  return -1;
}

// Hands the signal to what the program had set for it before the session:
// its own handler, or the default action (which ends the program).
void passOn(int signal_number) {
  int index = signalIndex(signal_number);
  const struct sigaction &before = g_state.previous[index];
  if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal_number);
    return;
  }
  // The default, or a handler wanting more than the number: put it back and
  // send the signal again; it arrives when this handler returns (a fault
  // arrives again from the faulting instruction).
  sigaction(signal_number, &before, nullptr);
  raise(signal_number);
}

void onSignal(int signal_number) {
  int saved_errno = errno;
  switch (signal_number) {
    case SIGWINCH:
      g_resized = 1;
      break;
    case SIGCONT:
      if (g_stopped) g_continued = 1;
      break;
    case SIGTSTP: {
      giveBack();
      g_stopped = 1;
      struct sigaction stop{};
      stop.sa_handler = SIG_DFL;
      sigemptyset(&stop.sa_mask);
      sigaction(SIGTSTP, &stop, nullptr);
      raise(SIGTSTP);
      break;
    }
    case SIGHUP: {
      g_hung_up = 1;
      giveBack();
      const struct sigaction &before = g_state.previous[signalIndex(SIGHUP)];
      // With no handler of its own the program would end without its clean
      // stop: the input reports a close instead.
      if ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL) passOn(signal_number);
      break;
    }
    default:
      giveBack();
      passOn(signal_number);
      break;
  }
  errno = saved_errno;
}

void installHandlers() {
  struct sigaction action{};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // The window's size and stops must not be taken half-way through a stop signal.
  sigaddset(&action.sa_mask, SIGWINCH);
  sigaddset(&action.sa_mask, SIGTSTP);
  sigaddset(&action.sa_mask, SIGCONT);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < SIGNAL_COUNT; i++) {
    struct sigaction before{};
    if (sigaction(HANDLED_SIGNALS[i], nullptr, &before) != 0) continue;
    // A signal the program was started ignoring (nohup) stays ignored.
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) continue;
    g_state.previous[i] = before;
    if (sigaction(HANDLED_SIGNALS[i], &action, nullptr) == 0) g_state.installed[i] = true;
  }
}

void removeHandlers() {
  for (int i = 0; i < SIGNAL_COUNT; i++) {
    if (!g_state.installed[i]) continue;
    // A handler of the program's set while the session was open stays.
    struct sigaction now{};
    if (sigaction(HANDLED_SIGNALS[i], nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
        now.sa_handler == onSignal)
      sigaction(HANDLED_SIGNALS[i], &g_state.previous[i], nullptr);
    g_state.installed[i] = false;
  }
}

}  // namespace

TerminalSession::~TerminalSession() { close(); }

int TerminalSession::open(int in_fd, int out_fd, std::string &error) {
  if (g_state.open) {
    error = "a terminal is already in use";
    return -1;
  }
  if (!isatty(in_fd) || !isatty(out_fd)) {
    error = "standard input and output are not a terminal";
    return -1;
  }
  termios saved{};
  if (tcgetattr(in_fd, &saved) != 0) {
    error = std::string("the terminal's modes cannot be read (") + std::strerror(errno) + ")";
    return -1;
  }
  g_state = State();
  g_state.in = in_fd;
  g_state.out = out_fd;
  g_state.saved = saved;
  g_given_back = g_stopped = g_continued = g_resized = g_hung_up = g_keys_reported = 0;

  // Standard error waits in a file while it would land on the picture.
  if (isatty(STDERR_FILENO)) {
    std::FILE *kept = std::tmpfile();
    if (kept != nullptr) {
      g_state.kept_errors = dup(fileno(kept));
      std::fclose(kept);
      g_state.real_errors = dup(STDERR_FILENO);
      if (g_state.kept_errors < 0 || g_state.real_errors < 0) {
        if (g_state.kept_errors >= 0) ::close(g_state.kept_errors);
        if (g_state.real_errors >= 0) ::close(g_state.real_errors);
        g_state.kept_errors = g_state.real_errors = -1;
      }
    }
  }

  g_state.open = true;
  installHandlers();
  takeAgain();
  termios now{};
  if (tcgetattr(in_fd, &now) != 0 || (now.c_lflag & ICANON) != 0) {
    error = "the terminal's modes cannot be set";
    close();
    return -1;
  }
  return 0;
}

void TerminalSession::close() {
  if (!g_state.open) return;
  giveBack();
  removeHandlers();
  if (g_state.kept_errors >= 0) ::close(g_state.kept_errors);
  if (g_state.real_errors >= 0) ::close(g_state.real_errors);
  g_state.open = false;
  g_state.kept_errors = g_state.real_errors = -1;
}

bool TerminalSession::isOpen() const { return g_state.open; }

void TerminalSession::write(const std::string &bytes) {
  if (!g_state.open || g_given_back || bytes.empty()) return;
  writeAll(g_state.out, bytes.data(), bytes.size());
}

void TerminalSession::size(int &columns, int &rows) const {
  winsize window{};
  if (g_state.open && (ioctl(g_state.out, TIOCGWINSZ, &window) == 0 || ioctl(g_state.in, TIOCGWINSZ, &window) == 0) &&
      window.ws_col > 0 && window.ws_row > 0) {
    columns = window.ws_col;
    rows = window.ws_row;
    return;
  }
  columns = 80;
  rows = 24;
}

bool TerminalSession::takeResized() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

bool TerminalSession::hungUp() const { return g_hung_up != 0; }

bool TerminalSession::takeRetaken() {
  if (!g_state.open || !g_stopped) {
    m_frames_unstopped = 0;
    return false;
  }
  // A stop the system discarded (the program's process group has no shell
  // left to continue it) leaves the program running with the terminal given
  // back and no SIGCONT to come: after two frames it is taken again.
  if (!g_continued && ++m_frames_unstopped < 2) return false;
  m_frames_unstopped = 0;
  // Continued in the background, it waits for the foreground: taking the
  // terminal from there would stop it again.
  if (tcgetpgrp(g_state.in) != getpgrp()) return false;
  g_continued = 0;
  g_stopped = 0;
  struct sigaction action{};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGWINCH);
  sigaddset(&action.sa_mask, SIGCONT);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, nullptr);
  takeAgain();
  g_resized = 1;
  return true;
}

void TerminalSession::suspend() {
  if (g_state.open && !g_given_back) kill(getpid(), SIGTSTP);
}

void TerminalSession::reportKeyReleases() {
  if (!g_state.open || g_keys_reported) return;
  g_keys_reported = 1;
  if (!g_given_back) writeAll(g_state.out, KEYS_ON, sizeof KEYS_ON - 1);
}

}  // namespace vt
