// Sessions of the real program in a real window with real keys and mouse
// (xdotool): one recorded, then replayed without a window and in one, both
// replays ending in the very world the session ended in; one left with a
// stop signal, saved beside its log and offered for continuing.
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

#include "Recording.h"
#include "SaveGame.h"
#include "command_support.h"
#include "test_support.h"

namespace {

const char *const GAME = VT_RUN_DIR "/../vantor";

// The program started from its working directory with a log of its own and
// its standard output kept; killed if a test leaves it running.
class Program {
 public:
  Program(const std::string &dir, const std::string &name, const std::string &arguments)
      : m_log(dir + "/" + name + ".log"), m_output(dir + "/" + name + ".out") {
    m_pid = fork();
    if (m_pid == 0) {
      setenv("VANTOR_LOG", m_log.c_str(), 1);
      std::string command = "exec " + std::string(GAME) + " " + arguments + " >" + m_output + " 2>/dev/null";
      if (chdir(VT_RUN_DIR) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    if (m_pid > 0 && !m_exited) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  bool exited() {
    if (m_exited) return true;
    if (waitpid(m_pid, &m_status, WNOHANG) != m_pid) return false;
    m_exited = true;
    return true;
  }
  // The exit status once the program has ended by itself, or -1.
  int exitCode() {
    if (!vt_test::waitFor([&] { return exited(); })) return -1;
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
  }
  std::string window() {
    std::string id;
    vt_test::waitFor([&] {
      id = vt_test::outputOf("xdotool search --onlyvisible --name '^Vantor$' | head -1");
      return !id.empty() || exited();
    });
    return id;
  }
  std::string log() const { return vt_test::readFile(m_log); }
  void stop() {
    if (m_pid > 0 && !m_exited) kill(m_pid, SIGTERM);
  }
  std::string said() const { return vt_test::readFile(m_output); }

 private:
  std::string m_log;
  std::string m_output;
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = 0;
};

class SessionWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(m_dir, ignored);
  }
  std::string m_dir = vt_test::makeTempDir();
};

TEST_F(SessionWindow, ASessionPlayedInAWindowReplaysToTheSameEndWithAndWithoutAWindow) {
  const std::string recording = m_dir + "/session.txt";
  {
    Program session(m_dir, "session", "--record " + recording);
    std::string id = session.window();
    ASSERT_NE(id, "") << session.log();
    ASSERT_EQ(vt_test::runQuietly("xdotool windowmove --sync " + id + " 0 0"), 0);
    ASSERT_EQ(vt_test::runQuietly("xdotool windowfocus --sync " + id), 0);
    ASSERT_EQ(vt_test::runQuietly("xdotool key p"), 0);
    ASSERT_TRUE(vt_test::waitFor([&] { return vt_test::contains(session.log(), "READING ROOM FILE"); })) << session.log();
    // Each action, then a pause in milliseconds.
    const struct {
      std::string action;
      int pause;
    } play[] = {
        {"keydown w", 400}, {"keyup w", 0},   {"keydown d", 300},    {"keydown s", 200},
        {"keyup d", 0},     {"keyup s", 100}, {"key space", 100},    {"mousemove --window " + id + " 300 200", 100},
        {"click 1", 200},   {"click 3", 100}, {"keydown a", 500},    {"keyup a", 300},
    };
    for (const auto &step : play) {
      ASSERT_EQ(vt_test::runQuietly("xdotool " + step.action), 0) << step.action;
      std::this_thread::sleep_for(std::chrono::milliseconds(step.pause));
    }
    // Closed as a window manager's close button does it.
    ASSERT_EQ(vt_test::runQuietly(std::string("/usr/bin/python3 ") + VT_TEST_DIR + "/support/wm_close.py " + id), 0);
    ASSERT_EQ(session.exitCode(), 0) << session.log();
  }

  vt::Recording recorded;
  std::string error;
  ASSERT_EQ(recorded.read(recording, error), 0) << error;
  std::string text = vt_test::readFile(recording);
  for (const char *seen : {"+P", "+W", "-W", "+D", "+S", "+SPACE", "move ", "click LEFT", "click RIGHT", "close"})
    EXPECT_NE(text.find(seen), std::string::npos) << seen << " missing from\n" << text;

  Program headless(m_dir, "headless", "--replay " + recording + " --headless");
  EXPECT_EQ(headless.exitCode(), 0) << headless.said() << headless.log();
  EXPECT_TRUE(vt_test::contains(headless.said(), "the replay matched the recording")) << headless.said();

  Program windowed(m_dir, "windowed", "--replay " + recording);
  EXPECT_EQ(windowed.exitCode(), 0) << windowed.said() << windowed.log();
  EXPECT_TRUE(vt_test::contains(windowed.said(), "the replay matched the recording")) << windowed.said();
}

TEST_F(SessionWindow, AGameLeftWithAStopSignalIsSavedAndOfferedForContinuing) {
  {
    Program session(m_dir, "first", "");
    std::string id = session.window();
    ASSERT_NE(id, "") << session.log();
    ASSERT_EQ(vt_test::runQuietly("xdotool windowfocus --sync " + id), 0);
    ASSERT_EQ(vt_test::runQuietly("xdotool key p"), 0);
    ASSERT_TRUE(vt_test::waitFor([&] { return vt_test::contains(session.log(), "READING ROOM FILE"); })) << session.log();
    ASSERT_EQ(vt_test::runQuietly("xdotool keydown w"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(vt_test::runQuietly("xdotool keyup w"), 0);
    session.stop();
    ASSERT_EQ(session.exitCode(), 0) << session.log();
    // Room 00, or 01 when a slow machine let the hero walk through the north
    // opening before the key came up.
    EXPECT_TRUE(vt_test::contains(session.log(), "game saved in room 00") ||
                vt_test::contains(session.log(), "game saved in room 01"))
        << session.log();
  }
  // Beside the log, and it reads back against the game's rooms.
  SaveGame save;
  std::string error;
  ASSERT_EQ(save.read(m_dir + "/vantor-save.txt", error, VT_RUN_DIR "/rooms/"), 0) << error;
  std::string saved_room = save.getRoomName();
  EXPECT_TRUE(saved_room == "00" || saved_room == "01") << saved_room;

  Program again(m_dir, "again", "");
  std::string id = again.window();
  ASSERT_NE(id, "") << again.log();
  ASSERT_EQ(vt_test::runQuietly("xdotool windowfocus --sync " + id), 0);
  ASSERT_EQ(vt_test::runQuietly("xdotool key c"), 0);
  EXPECT_TRUE(vt_test::waitFor([&] { return vt_test::contains(again.log(), "continuing in room " + saved_room); })) << again.log();
  again.stop();
  EXPECT_EQ(again.exitCode(), 0);
}

}  // namespace
