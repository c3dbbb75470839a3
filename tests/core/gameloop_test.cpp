/*
 * Starts, runs and stops the real engine without a window, then judges it by the step events an
 * object received and by the log file. The fixture prepares a config file and a log path in a
 * fresh folder and passes both through environment variables, which has to happen before
 * startUp(). The managers are singletons, so a test that starts the engine also shuts it down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <vector>

#include "Clock.h"
#include "Config.h"
#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"
#include "Object.h"
#include "WorldManager.h"
#include "test_support.h"

namespace {

// Ends the loop from its own step handler after a few steps, logging each.
class Stopper : public vt::Object {
 public:
  explicit Stopper(int last_step) : m_last_step(last_step) { registerInterest(vt::STEP_EVENT); }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT) return 0;
    // The cast relies on the type check above: only a step event carries a step count.
    int count = static_cast<const vt::EventStep *>(event)->getStepCount();
    steps.push_back(count);
    vt::LogManager::getInstance().writeLog("step %d", count);
    if (count == m_last_step) vt::GameManager::getInstance().setGameOver(true);
    return 1;
  }
  std::vector<int> steps;

 private:
  int m_last_step;
};

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    // A frame time of 0 keeps the loop from waiting between steps, so the tests run quickly.
    vt_test::writeFile(m_dir + "/vt-config.txt", "frame_time:0,headless:true,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
  }
  void TearDown() override {
    // Both variables outlive the fixture unless removed, and would steer later tests in this
    // process.
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }
  std::string log() const { return vt_test::readFile(m_dir + "/vantor.log"); }

  std::string m_dir;
};

TEST_F(GameLoopTest, StepHandlerEndsTheLoopAndStepsAreCountedFromZero) {
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  EXPECT_EQ(game.getFrameTime(), 0);
  // Set before run(): has no effect, run() clears it.
  game.setGameOver(true);
  Stopper *stopper = new Stopper(4);
  game.run();
  // Copied before shutDown(), so that the check below need not reach through the pointer
  // afterwards.
  std::vector<int> steps = stopper->steps;
  // Steps 0 to 4 are five iterations: the one that sets game over is counted too.
  EXPECT_EQ(game.getStepCount(), 5);
  game.shutDown();

  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4}));
  std::string text = log();
  // The log prefix during iteration n shows n in four columns.
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9:]{8}    0 step 0\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9:]{8}    3 step 3\n"))) << text;
  EXPECT_FALSE(vt_test::contains(text, "Can't keep up!"));
}

TEST_F(GameLoopTest, BannerStartsAndEndsTheLog) {
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  // Starting twice is no error: the second call returns 0 and only logs a line, and one shutDown()
  // is enough.
  EXPECT_EQ(game.startUp(), 0);
  game.shutDown();
  std::vector<std::string> messages = vt_test::logMessages(log());
  std::string stars(52, '*');
  EXPECT_EQ(messages, (std::vector<std::string>{stars, "** Vantor version 4.15 **", "** Game engine started **", stars,
                                                "GameManager::startup(): Already started.", stars,
                                                "** Game engine stopped **"}));
  EXPECT_FALSE(game.isStarted());
}

TEST_F(GameLoopTest, FailedLogStartFailsStartUp) {
  // The log cannot be created in a folder that does not exist, so the error has to appear on
  // standard error instead.
  setenv("VANTOR_LOG", "/nonexistent-folder/x/vantor.log", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vt::GameManager::getInstance().startUp(), -1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(vt_test::contains(err, "Error starting log manager!")) << err;
}

TEST_F(GameLoopTest, WorldAndViewCoverTheWindowInCells) {
  // Replaces the file from SetUp() before startUp() reads it. 60 by 26 differs from the default 80
  // by 24, so a config that was ignored would show.
  vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,window_horizontal_chars:60,window_vertical_chars:26,\n");
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  vt::WorldManager &world = vt::WorldManager::getInstance();
  EXPECT_EQ(world.getBoundary(), vt::Box(vt::Vector(0, 0), 60, 26));
  EXPECT_EQ(world.getView(), vt::Box(vt::Vector(0, 0), 60, 26));
  EXPECT_EQ(world.getViewSlack(), vt::Vector(1.0f / 3, 1.0f / 3));
  game.shutDown();
}

TEST(Clock, DeltaRestartsAndSplitDoesNot) {
  vt::Clock clock;
  // 20 ms, given in nanoseconds.
  struct timespec pause = {0, 20 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  int split = clock.split();
  // Clock counts in microseconds: the pause is about 20000, with room below for coarse timers and
  // above for a busy machine.
  EXPECT_GE(split, 15000);
  EXPECT_LT(split, 1000000);
  // split() left the start alone, so delta() covers at least the same span. It then restarts the
  // clock, and the next split is short again.
  EXPECT_GE(clock.delta(), split);
  EXPECT_LT(clock.split(), 15000);
}

}  // namespace
