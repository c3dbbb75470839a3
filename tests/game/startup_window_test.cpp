// The built program started in hostile surroundings: no display, no data, a
// log it cannot write, window sizes it cannot have, a stop before its loop.
// Each run must end by itself with an exit status that tells what happened
// and a log (or standard error) that says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "command_support.h"
#include "resources.h"
#include "test_support.h"

namespace {

const char *const GAME = VT_RUN_DIR "/../vantor";

struct Outcome {
  int exit_code = -1;  // -1: killed, or still running after the patience
  std::string log;
  std::string err;
};

// Runs the game from workdir with a log of its own and standard error kept
// in a file; setup runs in the child just before the program starts. With a
// while_running, the game is given that call once it has a window, then
// waited for.
class Launch {
 public:
  explicit Launch(const std::string &dir) : m_dir(dir) {}

  Launch &config(const std::string &text) {
    m_config = m_dir + "/config.txt";
    vt_test::writeFile(m_config, text);
    return *this;
  }
  Launch &workdir(const std::string &dir) {
    m_workdir = dir;
    return *this;
  }
  Launch &setup(std::function<void()> setup) {
    m_setup = std::move(setup);
    return *this;
  }
  Launch &whileRunning(std::function<void(const std::string &window)> call) {
    m_while_running = std::move(call);
    return *this;
  }

  Outcome run() {
    std::string log = m_dir + "/vantor.log";
    std::string err = m_dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
      setenv("VANTOR_LOG", log.c_str(), 1);
      if (!m_config.empty()) setenv("VANTOR_CONFIG", m_config.c_str(), 1);
      if (freopen(err.c_str(), "w", stderr) == nullptr) _exit(126);
      if (m_setup) m_setup();
      if (chdir(m_workdir.c_str()) == 0) execl(GAME, "vantor", static_cast<char *>(nullptr));
      _exit(127);
    }
    Outcome outcome;
    if (pid < 0) return outcome;
    if (m_while_running) {
      std::string window = waitForWindow(pid);
      if (!window.empty()) m_while_running(window);
    }
    int status = 0;
    if (waitUpTo(pid, std::chrono::seconds(30), status) && WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
    outcome.log = vt_test::readFile(log);
    outcome.err = vt_test::readFile(err);
    return outcome;
  }

 private:
  static bool waitUpTo(pid_t pid, std::chrono::seconds patience, int &status) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid, &status, WNOHANG) == pid) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  static std::string waitForWindow(pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      std::string id = vt_test::outputOf("xdotool search --onlyvisible --name '^Vantor$' | head -1");
      if (!id.empty()) return id;
      if (kill(pid, 0) != 0) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

 private:
  std::string m_dir;
  std::string m_config;
  std::string m_workdir = VT_RUN_DIR;
  std::function<void()> m_setup;
  std::function<void(const std::string &)> m_while_running;
};

int countOf(const std::string &text, const std::string &part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

class Startup : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(m_dir, ignored);
  }
  std::string m_dir = vt_test::makeTempDir();
};

// Without an X server the media library would abort the process: the program
// says what is missing and how to run without it, and fails.
TEST_F(Startup, NoDisplayIsReportedOnTheLogAndStandardErrorAndFails) {
  const char *const displays[] = {nullptr, ":4711"};  // unset; naming no server
  for (const char *display : displays) {
    Outcome outcome = Launch(m_dir)
                          .setup([display] {
                            if (display == nullptr)
                              unsetenv("DISPLAY");
                            else
                              setenv("DISPLAY", display, 1);
                          })
                          .run();
    std::string which = display == nullptr ? "unset" : display;
    EXPECT_EQ(outcome.exit_code, 1) << which;
    const std::string line = "DisplayManager::startUp(): Error! No display to open the window on";
    EXPECT_EQ(countOf(outcome.log, line), 1) << which << "\n" << outcome.log;
    EXPECT_EQ(countOf(outcome.err, line), 1) << which << "\n" << outcome.err;
    EXPECT_TRUE(vt_test::contains(outcome.err, "'headless:true,'")) << outcome.err;
    EXPECT_TRUE(vt_test::contains(outcome.log, "** Game engine stopped **")) << outcome.log;
  }
}

TEST_F(Startup, UnwritableLogFailsWithTheSystemsReason) {
  Outcome outcome = Launch(m_dir).setup([] { setenv("VANTOR_LOG", "/nonexistent-folder/x/vantor.log", 1); }).run();
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_TRUE(vt_test::contains(outcome.err, "Unable to open file '/nonexistent-folder/x/vantor.log': No such file or "
                                             "directory."))
      << outcome.err;
}

TEST_F(Startup, MissingFontIsReportedOnTheLogAndStandardErrorAndFails) {
  Outcome outcome = Launch(m_dir).config("font_file:/nonexistent-folder/font.ttf,\n").run();
  EXPECT_EQ(outcome.exit_code, 1);
  const std::string line = "DisplayManager::startUp(): Unable to load font from file '/nonexistent-folder/font.ttf'.";
  EXPECT_EQ(countOf(outcome.log, line), 1) << outcome.log;
  EXPECT_EQ(countOf(outcome.err, line), 1) << outcome.err;
}

// Started in the wrong folder, the game would run blank and log a warning for
// every missing sprite on every frame.
TEST_F(Startup, GameWithoutItsDataSaysSoOnceAndFails) {
  std::string empty = m_dir + "/empty";
  std::filesystem::create_directory(empty);
  Outcome outcome = Launch(m_dir).config("headless:true,\n").workdir(empty).run();
  EXPECT_EQ(outcome.exit_code, 1);
  const std::string count = std::to_string(spriteCount());
  const std::string line = "Error! " + count + " of the game's " + count + " sprites did not load.";
  EXPECT_EQ(countOf(outcome.log, line), 1) << outcome.log;
  EXPECT_EQ(countOf(outcome.err, line), 1) << outcome.err;
  EXPECT_FALSE(vt_test::contains(outcome.log, "GameManager::run(): starting game loop"));
  EXPECT_TRUE(vt_test::contains(outcome.log, "** Game engine stopped **")) << outcome.log;
}

// Rooms missing, or a first room with nothing in it: the game would show the
// hero alone in a black world (and save that).
TEST_F(Startup, GameWithoutItsRoomsSaysSoOnceAndFails) {
  namespace fs = std::filesystem;
  const struct {
    const char *name;
    std::function<void(const std::string &rooms)> make;
    const char *says;
  } cases[] = {
      {"no rooms folder", [](const std::string &) {}, "24 of the game's 24 room files are missing (rooms/00.txt and more)"},
      {"room 00 missing",
       [](const std::string &rooms) {
         fs::copy(VT_RUN_DIR "/rooms", rooms);
         fs::remove(rooms + "/00.txt");
       },
       "1 of the game's 24 room files are missing (rooms/00.txt)"},
      {"room 00 empty",
       [](const std::string &rooms) {
         fs::copy(VT_RUN_DIR "/rooms", rooms);
         vt_test::writeFile(rooms + "/00.txt", "\n\n");
       },
       "rooms/00.txt, the first room, is empty"},
  };
  for (const auto &c : cases) {
    std::string folder = m_dir + "/" + c.name;
    fs::create_directory(folder);
    fs::create_directory_symlink(VT_RUN_DIR "/sprites", folder + "/sprites");
    fs::create_directory_symlink(VT_RUN_DIR "/sounds", folder + "/sounds");
    c.make(folder + "/rooms");
    Outcome outcome = Launch(m_dir).config("headless:true,\n").workdir(folder).run();
    EXPECT_EQ(outcome.exit_code, 1) << c.name;
    const std::string line = std::string("Error! The game's rooms did not load: ") + c.says;
    EXPECT_EQ(countOf(outcome.log, line), 1) << c.name << "\n" << outcome.log;
    EXPECT_EQ(countOf(outcome.err, line), 1) << c.name << "\n" << outcome.err;
    EXPECT_FALSE(vt_test::contains(outcome.log, "GameManager::run(): starting game loop")) << c.name;
  }
}

// A SIGTERM that is already waiting when the program starts reaches it during
// start-up; it must still end the run, after at most one iteration.
TEST_F(Startup, StopSignalledBeforeTheLoopEndsTheRunCleanly) {
  Outcome outcome = Launch(m_dir)
                        .config("headless:true,\n")
                        .setup([] {
                          sigset_t term;
                          sigemptyset(&term);
                          sigaddset(&term, SIGTERM);
                          sigprocmask(SIG_BLOCK, &term, nullptr);
                          raise(SIGTERM);  // pending until the program unblocks it
                        })
                        .run();
  EXPECT_EQ(outcome.exit_code, 0) << outcome.log;
  std::vector<std::string> messages = vt_test::logMessages(outcome.log);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
}

// Sizes the window system cannot give are refused and the default size used;
// the game then runs as usual.
TEST_F(Startup, WindowSizesThatCannotBeHadFallBackToTheDefault) {
  struct Case {
    const char *config;
    const char *message;
  };
  const Case cases[] = {
      {"window_horizontal_pixels:-1,", "loadConfig(): Unsupported window horizontal pixels '-1'"},
      {"window_horizontal_pixels:100000,window_vertical_pixels:100000,",
       "DisplayManager::startUp(): Unsupported window size 100000 x 100000 pixels"},
  };
  for (const Case &c : cases) {
    std::string geometry;
    Outcome outcome = Launch(m_dir)
                          .config(c.config)
                          .whileRunning([&geometry](const std::string &window) {
                            geometry = vt_test::outputOf("xdotool getwindowgeometry " + window + " | grep Geometry");
                            vt_test::outputOf("xdotool windowfocus --sync " + window + " key q");
                          })
                          .run();
    EXPECT_EQ(outcome.exit_code, 0) << c.config << "\n" << outcome.log;
    EXPECT_TRUE(vt_test::contains(outcome.err + outcome.log, c.message)) << outcome.err << outcome.log;
    EXPECT_TRUE(vt_test::contains(geometry, "1024x768")) << c.config << ": " << geometry;
  }
}

}  // namespace
