/*
 * Runs the engine headless against a throwaway folder and checks how the game loop starts, counts
 * steps, stops, logs, seeds the random generator and sizes the world, then checks the clock on its
 * own. A typical test calls startUp(), creates an object whose step handler ends the loop, calls
 * run() and then shutDown(), and compares the recorded steps or the log text with what it expects.
 * The managers are singletons shared by the tests of one process, so a test that changes a lasting
 * setting has to put it back, and has to shut the engine down itself.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <vector>

#include "Clock.h"
#include "Config.h"
#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "Object.h"
#include "WorldManager.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Ends the loop from its own step handler after a few steps, logging each;
// with a pause it makes every iteration last at least that long.
class Stopper : public vt::Object {
 public:
  explicit Stopper(int last_step, long pause_ms = 0) : m_last_step(last_step), m_pause_ms(pause_ms) {
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT) return 0;
    int count = static_cast<const vt::EventStep *>(event)->getStepCount();
    steps.push_back(count);
    vt::LogManager::getInstance().writeLog("step %d", count);
    if (m_pause_ms > 0) {
      // The whole pause goes into the nanoseconds field, which must stay below one second, so
      // m_pause_ms has to be under 1000: 5 gives 5,000,000 ns.
      struct timespec pause = {0, m_pause_ms * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
    // The comparison is for equality, so a last step that is never reached leaves the loop to be
    // ended by something else; the stop request test relies on this.
    if (count == m_last_step) vt::GameManager::getInstance().setGameOver(true);
    return 1;
  }
  std::vector<int> steps;

 private:
  int m_last_step;
  long m_pause_ms;
};

// The generator's first number after seeding it with seed.
int firstRandomAfter(unsigned int seed) {
  // This reseeds the generator of the whole process, so a caller must draw the number it wants to
  // compare before calling here.
  srand(seed);
  return rand();
}

class GameLoopTest : public ::testing::Test {
 protected:
  // The environment variables must be set before startUp(), and a test that needs other settings
  // rewrites the same file before that call.
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt", "frame_time:0,headless:true,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
  }
  // The engine is not shut down here. A failed ASSERT leaves the test body early, skips its
  // shutDown() and can disturb the tests after it.
  void TearDown() override {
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
  Stopper *stopper = new Stopper(4);
  game.run();
  std::vector<int> steps = stopper->steps;
  // The count is one past the last step handled: steps 0 to 4 make five.
  EXPECT_EQ(game.getStepCount(), 5);
  game.shutDown();

  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4}));
  std::string text = log();
  // The log prefix during iteration n shows n in four columns.
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9:]{8}    0 step 0\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9:]{8}    3 step 3\n"))) << text;
  // With a frame time of 0 every iteration takes longer than its frame, yet no overrun may be
  // reported.
  EXPECT_FALSE(vt_test::contains(text, "Can't keep up!"));
}

// A headless loop flushes its log once a step: every line of a step is in
// the file when the next step begins, and a windowed or told-off loop is not
// held at all.
TEST_F(GameLoopTest, AHeadlessLoopFlushesEachStepsLinesByItsEnd) {
  struct Reader : vt::Object {
    explicit Reader(std::string path) : m_path(std::move(path)) { registerInterest(vt::STEP_EVENT); }
    int eventHandler(const vt::Event *event) override {
      if (event->getType() != vt::STEP_EVENT) return 0;
      int count = static_cast<const vt::EventStep *>(event)->getStepCount();
      std::string before = "line of step " + std::to_string(count - 1);
      // Step 0 has no predecessor, so four steps give three entries. The search is for plain text,
      // so step numbers must stay below 10: "line of step 1" would also be found in "line of step
      // 10".
      if (count > 0) previous_found.push_back(vt_test::contains(vt_test::readFile(m_path), before));
      vt::LogManager::getInstance().writeLog("line of step %d", count);
      held.push_back(vt::LogManager::getInstance().getHoldFlushes());
      if (count == 3) vt::GameManager::getInstance().setGameOver(true);
      return 1;
    }
    std::string m_path;
    std::vector<bool> previous_found;
    std::vector<bool> held;
  };
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  vt::LogManager &logger = vt::LogManager::getInstance();
  logger.setFlush(true);
  Reader *reader = new Reader(m_dir + "/vantor.log");
  game.run();
  EXPECT_EQ(reader->previous_found, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(reader->held, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(logger.getHoldFlushes());
  EXPECT_TRUE(vt_test::contains(log(), "line of step 3"));
  // Only held is checked for the second run. The log still contains the first run's lines, so
  // previous_found would prove nothing there.
  reader->held.clear();
  logger.setStepFlushing(false);
  game.run();
  EXPECT_EQ(reader->held, (std::vector<bool>{false, false, false, false}));
  // The log manager outlives this test, so step flushing is switched on again for the others.
  logger.setStepFlushing(true);
  game.shutDown();
}

// run() starts with game over cleared: a flag left from an earlier run, or
// set before the call, does not end the next run. Before, the second run
// stopped after one iteration.
TEST_F(GameLoopTest, EveryRunStartsWithGameOverClearedAndTheStepsAtZero) {
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  Stopper *stopper = new Stopper(3);
  game.setGameOver(true);
  game.run();
  EXPECT_EQ(stopper->steps, (std::vector<int>{0, 1, 2, 3}));
  // The same object handles the second run too, and would otherwise append its steps to those of
  // the first.
  stopper->steps.clear();
  game.run();  // game over is still set from the first run
  EXPECT_EQ(stopper->steps, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(game.getStepCount(), 4);
  game.shutDown();
}

// A stop requested before the loop (a signal while the game starts or loads)
// is kept apart from game over: the loop runs its one iteration and ends.
// shutDown() forgets the request and gives the signals back.
TEST_F(GameLoopTest, StopRequestedBeforeTheLoopEndsItAfterOneIteration) {
  vt::GameManager &game = vt::GameManager::getInstance();
  struct sigaction before;
  // A null new action changes nothing and only reads the current one, kept to compare with at the
  // end.
  sigaction(SIGTERM, nullptr, &before);
  // Static, because a lambda used as a plain function pointer cannot capture; volatile
  // sig_atomic_t is the type a signal handler may write.
  static volatile sig_atomic_t told = 0;
  ASSERT_EQ(game.catchStopSignals([](int signal_number) { told = signal_number; }), 0);
  // The signal round must come first: shutDown() gives the signals back, so a SIGTERM raised in
  // the second round would no longer reach the handler installed above.
  for (const char *how : {"signal", "call"}) {
    SCOPED_TRACE(how);
    ASSERT_EQ(game.startUp(), 0);
    if (std::string(how) == "signal")
      raise(SIGTERM);
    else
      game.requestStop();
    EXPECT_TRUE(game.getStopRequested());
    // Step 100 is far out of reach, so a loop that ends after step 0 was ended by the request and
    // not by this object.
    Stopper *stopper = new Stopper(100);
    game.run();
    std::vector<int> steps = stopper->steps;
    game.shutDown();
    EXPECT_EQ(steps, std::vector<int>{0});
    EXPECT_FALSE(game.getStopRequested());
    // In the second round this still holds the value from the first, since requestStop() raises no
    // signal.
    EXPECT_EQ(told, SIGTERM) << "the game is told which signal came";
  }
  struct sigaction after;
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_TRUE(vt_test::contains(log(), "** Game engine stopped **"));
}

// Each step sleeps 5 ms in a 1 ms frame, so steps 0, 1 and 2 all overrun, but only 1 and 2 may be
// reported.
TEST_F(GameLoopTest, OverrunsAreReportedExceptOnTheFirstIteration) {
  vt_test::writeFile(m_dir + "/vt-config.txt", "frame_time:1,headless:true,\n");
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  new Stopper(2, 5);
  game.run();
  game.shutDown();

  std::vector<std::string> overruns;
  for (const std::string &line : vt_test::splitLines(log()))
    if (vt_test::contains(line, "Can't keep up!")) overruns.push_back(line);
  ASSERT_EQ(overruns.size(), 2u) << log();
  // The first group is the step number from the log prefix, the second the measured time. The
  // whole line has to match, prefix included.
  const std::regex overrun("[0-9:]{8}    ([12]) GameManager::run\\(\\): Can't keep up! frame_time 1 ms, split ([0-9]+) ms");
  for (std::size_t i = 0; i < overruns.size(); i++) {
    std::smatch found;
    ASSERT_TRUE(std::regex_match(overruns[i], found, overrun)) << overruns[i];
    EXPECT_EQ(found[1].str(), std::to_string(i + 1));
    // Only a lower bound is checked: the sleep lasts at least 5 ms, but a busy machine can stretch
    // it.
    EXPECT_GE(std::stoi(found[2].str()), 5);
  }
}

// The seed cannot be read back, so each case compares the first number drawn after startUp() with
// the first one the expected seed gives. This also requires that startUp() draws no numbers after
// seeding.
TEST_F(GameLoopTest, RandomSeedComesFromTheConfiguration) {
  vt::GameManager &game = vt::GameManager::getInstance();
  struct Case {
    std::string seed;
    unsigned int expected_seed;
  };
  // -1 leaves the generator as it was: seeded here with 12345 beforehand.
  const Case cases[] = {{"7", 7}, {"-1", 12345}, {"123456789", 123456789}};
  for (const Case &c : cases) {
    vt::Config::getInstance().reset();
    vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,random_seed:" + c.seed + ",\n");
    // A known state before each start: the -1 case must continue from it, and the other cases must
    // replace it.
    srand(12345);
    ASSERT_EQ(game.startUp(), 0);
    int first = rand();
    game.shutDown();
    EXPECT_EQ(first, firstRandomAfter(c.expected_seed)) << c.seed;
  }

  // 0 seeds from the clock.
  vt::Config::getInstance().reset();
  vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,random_seed:0,\n");
  time_t before = time(nullptr);
  ASSERT_EQ(game.startUp(), 0);
  int first = rand();
  time_t after = time(nullptr);
  game.shutDown();
  bool seeded_from_time = false;
  // The clock may tick during startUp(), so each second from before to after is tried: 100 and 101
  // if it ticked once.
  for (time_t t = before; t <= after; t++)
    if (first == firstRandomAfter(static_cast<unsigned int>(t))) seeded_from_time = true;
  EXPECT_TRUE(seeded_from_time);
}

TEST_F(GameLoopTest, NetworkManagerRunsOnlyWhenNetworkingIsOn) {
  vt::GameManager &game = vt::GameManager::getInstance();
  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  for (bool networking : {false, true}) {
    // Without the reset the second round could keep the networking value of the first.
    vt::Config::getInstance().reset();
    vt_test::writeFile(m_dir + "/vt-config.txt",
                       std::string("headless:true,frame_time:0,networking:") + (networking ? "true" : "false") + ",\n");
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_EQ(network.isStarted(), networking);
    new Stopper(1);
    game.run();
    game.shutDown();
    EXPECT_FALSE(network.isStarted());
  }
}

// The second startUp() succeeds but adds just one line to the log, and a single shutDown() is
// enough to stop the engine.
TEST_F(GameLoopTest, BannerStartsAndEndsTheLog) {
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  EXPECT_EQ(game.startUp(), 0);
  game.shutDown();
  std::vector<std::string> messages = vt_test::logMessages(log());
  std::string stars(52, '*');
  EXPECT_EQ(messages, (std::vector<std::string>{stars, "** Vantor version 4.15 **", "** Game engine started **", stars,
                                                "GameManager::startup(): Already started.", stars,
                                                "** Game engine stopped **"}));
  EXPECT_FALSE(game.isStarted());
}

// The folder does not exist, so the log file cannot be created and the error has to be looked for
// on stderr.
TEST_F(GameLoopTest, FailedLogStartFailsStartUp) {
  setenv("VANTOR_LOG", "/nonexistent-folder/x/vantor.log", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vt::GameManager::getInstance().startUp(), -1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(vt_test::contains(err, "Error starting log manager!")) << err;
}

TEST_F(GameLoopTest, WorldAndViewCoverTheWindowInCells) {
  vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,window_horizontal_chars:60,window_vertical_chars:26,\n");
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  vt::WorldManager &world = vt::WorldManager::getInstance();
  EXPECT_EQ(world.getBoundary(), vt::Box(vt::Vector(0, 0), 60, 26));
  EXPECT_EQ(world.getView(), vt::Box(vt::Vector(0, 0), 60, 26));
  EXPECT_EQ(world.getViewSlack(), vt::Vector(1.0f / 3, 1.0f / 3));
  game.shutDown();
}

// The values are in microseconds: a 20 ms pause must read as at least 15000. That delta() is no
// smaller than the earlier split() shows that split() left the start alone; the small split()
// afterwards shows that delta() moved it.
TEST(Clock, DeltaRestartsAndSplitDoesNot) {
  vt::Clock clock;
  struct timespec pause = {0, 20 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  int split = clock.split();
  EXPECT_GE(split, 15000);
  EXPECT_LT(split, 1000000);
  EXPECT_GE(clock.delta(), split);
  EXPECT_LT(clock.split(), 15000);
}

// The clock's wall time is UTC's minute, second and millisecond, worked out
// without the calendar: the same as the calendar says.
TEST(Clock, WallTimeIsUtcMinuteAndSecond) {
  // Both readings must fall in the same second to be comparable, so an attempt during which it
  // changed is dropped and repeated, up to three times.
  for (int attempt = 0; attempt < 3; attempt++) {
    time_t before = time(nullptr);
    vt::platform::WallTime now = vt::platform::utcWallTime();
    if (time(nullptr) != before) continue;  // the second turned over in between
    struct tm utc;
    gmtime_r(&before, &utc);
    EXPECT_EQ(now.minute, utc.tm_min);
    EXPECT_EQ(now.second, utc.tm_sec);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
    return;
  }
  FAIL() << "the second kept turning over";
}

}  // namespace
