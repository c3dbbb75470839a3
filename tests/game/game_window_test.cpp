// The real program in a real window: the built game started from its working
// directory, driven with xdotool and watched through screenshots.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "command_support.h"
#include "test_support.h"

namespace {

const char *const GAME = VT_RUN_DIR "/../vantor";
const auto PATIENCE = std::chrono::seconds(30);

int countColor(const sf::Image &image, sf::Color color, unsigned top = 0, unsigned bottom = 100000) {
  int count = 0;
  for (unsigned y = top; y < image.getSize().y && y < bottom; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      if (image.getPixel(x, y) == color) count++;
  return count;
}

int countIn(const sf::Image &image, sf::Color color, unsigned left, unsigned right, unsigned top, unsigned bottom) {
  int count = 0;
  for (unsigned y = top; y < image.getSize().y && y < bottom; y++)
    for (unsigned x = left; x < image.getSize().x && x < right; x++)
      if (image.getPixel(x, y) == color) count++;
  return count;
}

// The game as a child process with a log of its own, killed if a test leaves
// it running.
class RunningGame {
 public:
  // config: a configuration file to use instead of the game's own. Without
  // an audio device, OpenAL is given a driver that does not exist. The
  // game's standard error stream goes into a file of the folder.
  explicit RunningGame(const std::string &dir, const std::string &config = "", bool audio_device = true)
      : m_dir(dir), m_log(dir + "/vantor.log") {
    m_pid = fork();
    if (m_pid == 0) {
      setenv("VANTOR_LOG", m_log.c_str(), 1);
      if (!config.empty()) setenv("VANTOR_CONFIG", config.c_str(), 1);
      if (!audio_device) setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
      if (std::freopen((dir + "/stderr.txt").c_str(), "w", stderr) == nullptr) _exit(126);
      if (chdir(VT_RUN_DIR) == 0) execl(GAME, "vantor", static_cast<char *>(nullptr));
      _exit(127);
    }
  }
  ~RunningGame() {
    if (m_pid > 0 && !m_exited) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  bool started() const { return m_pid > 0; }
  const std::string &windowId() const { return m_window; }
  // Waits for the game's window to be on screen; its id, or "" when the game
  // ended first or patience ran out.
  std::string window() {
    std::string id;
    vt_test::waitFor([&] {
      // One game at a time runs under the test's X server: its title finds it.
      id = vt_test::outputOf("xdotool search --onlyvisible --name '^Vantor$' | head -1");
      return !id.empty() || exited();
    }, PATIENCE);
    m_window = id;
    return id;
  }
  sf::Image screenshot(const std::string &name) {
    std::string path = m_dir + "/" + name + ".png";
    sf::Image image;
    if (vt_test::runQuietly("import -window " + m_window + " png:" + path) == 0) image.loadFromFile(path);
    return image;
  }
  // Waits for a screenshot that passes the test; the last one taken.
  sf::Image waitForPicture(const std::string &name, const std::function<bool(const sf::Image &)> &shows) {
    sf::Image image;
    vt_test::waitFor([&] {
      image = screenshot(name);
      return shows(image) || exited();
    }, PATIENCE);
    return image;
  }
  // A key pressed and released in the focused game window.
  int press(const std::string &key) {
    if (vt_test::runQuietly("xdotool windowfocus --sync " + m_window) != 0) return -1;
    if (vt_test::runQuietly("xdotool keydown " + key) != 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return vt_test::runQuietly("xdotool keyup " + key);
  }
  bool exited() {
    if (m_exited) return true;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
    m_exited = true;
    m_status = status;
    return true;
  }
  // The exit status once the game has ended by itself, or -1.
  int exitCode() {
    if (!vt_test::waitFor([&] { return exited(); }, PATIENCE)) return -1;
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
  }
  std::string log() const { return vt_test::readFile(m_log); }
  std::string standardError() const { return vt_test::readFile(m_dir + "/stderr.txt"); }
  void signal(int number) {
    if (m_pid > 0 && !m_exited) kill(m_pid, number);
  }

 private:
  std::string m_dir;
  std::string m_log;
  std::string m_window;
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = 0;
};

// The title is drawn in cyan; room 00 in white walls, with little cyan if any.
bool showsTitle(const sf::Image &image) {
  return countColor(image, sf::Color::Cyan) > 5000 && countColor(image, sf::Color::White) < 100;
}
bool showsRoom(const sf::Image &image) {
  return countColor(image, sf::Color::White) > 5000 && countColor(image, sf::Color::Cyan) < 1000;
}

// A folder for the game's log and the screenshots, kept when a test fails.
class GameWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(m_dir, ignored);
  }
  std::string m_dir = vt_test::makeTempDir();
};

TEST_F(GameWindow, TitleThenPShowsTheFirstRoomWhole) {
  RunningGame game(m_dir);
  ASSERT_TRUE(game.started());
  ASSERT_NE(game.window(), "") << game.log();

  sf::Image title = game.waitForPicture("title", showsTitle);
  EXPECT_EQ(title.getSize(), sf::Vector2u(1024, 896));  // 80 x 28 cells of 12.8 x 32 pixels
  // Opened centred on the 1280 x 1024 screen, wholly visible.
  std::string geometry = vt_test::outputOf("xdotool getwindowgeometry --shell " + game.windowId());
  EXPECT_TRUE(vt_test::contains(geometry, "X=128\n") && vt_test::contains(geometry, "Y=64\n")) << geometry;
  ASSERT_TRUE(showsTitle(title)) << "cyan " << countColor(title, sf::Color::Cyan) << ", white "
                                 << countColor(title, sf::Color::White) << "; see " << m_dir << "/title.png";

  ASSERT_EQ(game.press("p"), 0);
  sf::Image room = game.waitForPicture("room00", showsRoom);
  ASSERT_TRUE(showsRoom(room)) << "see " << m_dir << "/room00.png";
  // The bottom wall's lower half sits on the 26th text row: the whole room shows.
  EXPECT_GT(countColor(room, sf::Color::White, 25 * 32, 26 * 32), 1000);
  EXPECT_TRUE(vt_test::contains(game.log(), "READING ROOM FILE"));
  // The HUD has the two rows below the room to itself: "Orbs 0" (yellow) at
  // the left, what the hero carries (white) in the middle, "Keys 0" (yellow)
  // at the right.
  EXPECT_GT(countIn(room, sf::Color::Yellow, 0, 340, 26 * 32, 28 * 32), 50) << "see " << m_dir << "/room00.png";
  EXPECT_GT(countIn(room, sf::Color::White, 340, 684, 26 * 32, 28 * 32), 200);
  EXPECT_GT(countIn(room, sf::Color::Yellow, 684, 1024, 26 * 32, 28 * 32), 50);
  // The hero, yellow, stands in its cell at the middle of the room area
  // (40, 13), not hidden under the aiming mark.
  EXPECT_GT(countIn(room, sf::Color::Yellow, 40 * 128 / 10 - 4, 41 * 128 / 10 + 4, 13 * 32, 14 * 32), 8);

  ASSERT_EQ(game.press("Escape"), 0);
  EXPECT_EQ(game.exitCode(), 0);
}

TEST_F(GameWindow, QOnTheTitleEndsTheProgram) {
  RunningGame game(m_dir);
  ASSERT_TRUE(game.started());
  ASSERT_NE(game.window(), "") << game.log();
  ASSERT_TRUE(showsTitle(game.waitForPicture("title", showsTitle)));

  ASSERT_EQ(game.press("q"), 0);
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_TRUE(vt_test::contains(game.log(), "** Game engine stopped **")) << game.log();
  EXPECT_FALSE(vt_test::contains(game.log(), "READING ROOM FILE"));  // no game was started
}

TEST_F(GameWindow, AnEngineThatCannotStartIsReportedAndShutDown) {
  std::string config = m_dir + "/no-font.txt";
  vt_test::writeFile(config, "font_file:" + m_dir + "/missing.ttf,\n");
  RunningGame game(m_dir, config);
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.exitCode(), 1);
  std::string log = game.log();
  EXPECT_TRUE(vt_test::contains(log, "Error starting game manager!")) << log;
  EXPECT_TRUE(vt_test::contains(log, "** Game engine stopped **")) << log;
  EXPECT_FALSE(vt_test::contains(log, "Loading sprite")) << log;  // nothing of the game was loaded
}

TEST_F(GameWindow, HeadlessRunStopsCleanlyOnSigterm) {
  std::string config = m_dir + "/headless.txt";
  vt_test::writeFile(config, "headless:true,\n");
  RunningGame game(m_dir, config);
  ASSERT_TRUE(game.started());
  // The game loop is running once the title has been made, after the banner.
  ASSERT_TRUE(vt_test::waitFor([&] { return vt_test::contains(game.log(), "** Game engine started **") || game.exited(); }, PATIENCE));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.signal(SIGTERM);
  EXPECT_EQ(game.exitCode(), 0);
  std::vector<std::string> messages = vt_test::logMessages(game.log());
  ASSERT_GE(messages.size(), 6u) << game.log();
  EXPECT_EQ(messages[1], "** Vantor version 4.15 **");
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
}

TEST_F(GameWindow, WithoutAnAudioDeviceOneLineSaysSoAndTheTerminalStaysQuiet) {
  RunningGame game(m_dir, "", false);
  ASSERT_TRUE(game.started());
  ASSERT_NE(game.window(), "") << game.log();
  ASSERT_TRUE(showsTitle(game.waitForPicture("title", showsTitle)));
  // The game's music would play from here on, every frame asking for its state.
  ASSERT_EQ(game.press("p"), 0);
  ASSERT_TRUE(showsRoom(game.waitForPicture("room00", showsRoom)));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_EQ(game.press("Escape"), 0);
  EXPECT_EQ(game.exitCode(), 0);

  EXPECT_EQ(game.standardError(), "");
  std::vector<std::string> lines = vt_test::logMessages(game.log());
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "ResourceManager::startUp(): Warning! No audio device can be opened: sound and music are off."),
            1)
      << game.log();
  // Every sound and the music still loaded, so the game's own checks pass.
  for (const std::string &line : lines) EXPECT_EQ(line.find("Cannot load"), std::string::npos) << line;
}

}  // namespace
