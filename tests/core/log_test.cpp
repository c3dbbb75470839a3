#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <regex>

#include "Config.h"
#include "LogManager.h"
#include "test_support.h"

namespace {

TEST(LogManager, LinePrefixIsTimeThenFourColumnStepCount) {
  vt_test::LogCapture capture;
  vt::LogManager &log = vt::LogManager::getInstance();
  EXPECT_EQ(log.writeLog("hello %d", 42), 8);
  std::string text = capture.text();
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}    0 hello 42\n"))) << text;
}

TEST(LogManager, LevelledWritesAboveTheLevelAreDropped) {
  vt_test::LogCapture capture;
  vt::LogManager &log = vt::LogManager::getInstance();
  EXPECT_EQ(log.getLogLevel(), 0);
  EXPECT_EQ(log.writeLog(1, "dropped"), 0);
  EXPECT_EQ(log.writeLog(0, "kept"), 4);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"kept"});
}

TEST(LogManager, SecondStartUpIsRefused) {
  vt_test::LogCapture capture;
  EXPECT_EQ(vt::LogManager::getInstance().startUp(), -1);
  EXPECT_EQ(capture.messages(),
            std::vector<std::string>{"LogManager::startup(): Warning! LogManager already started."});
}

TEST(LogManager, ExistingFileIsOverwrittenAtStart) {
  std::string path = vt_test::makeTempDir() + "/old.log";
  vt_test::writeFile(path, "old content\n");
  setenv("VANTOR_LOG", path.c_str(), 1);
  vt::LogManager &log = vt::LogManager::getInstance();
  ASSERT_EQ(log.startUp(), 0);
  log.writeLog("new");
  log.shutDown();
  unsetenv("VANTOR_LOG");
  EXPECT_EQ(vt_test::logMessages(vt_test::readFile(path)), std::vector<std::string>{"new"});
}

// The warning says why the file cannot be opened, in the system's words.
TEST(LogManager, UnopenableFileFailsStartUpAndWarnsOnStandardError) {
  setenv("VANTOR_LOG", "/nonexistent-folder/x/vantor.log", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vt::LogManager::getInstance().startUp(), -1);
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("VANTOR_LOG");
  EXPECT_FALSE(vt::LogManager::getInstance().isStarted());
  EXPECT_TRUE(vt_test::contains(
      err, "LogManager::startup(): Warning! Unable to open file '/nonexistent-folder/x/vantor.log': No such file or "
           "directory."))
      << err;
}

// A log on a full disk loses its lines: the first failed write says so once
// on the standard error stream, and the run goes on.
TEST(LogManager, AFailedWriteIsToldOnceOnStandardError) {
  for (bool flush : {true, false}) {
    setenv("VANTOR_LOG", "/dev/full", 1);
    vt::LogManager &log = vt::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    log.setFlush(flush);
    testing::internal::CaptureStderr();
    int failed = 0;
    // Unflushed, the lines fail once the stream's buffer fills.
    for (int i = 0; i < 2000; i++) failed += log.writeLog("line %d of a log nobody can keep", i) == -1 ? 1 : 0;
    log.shutDown();
    log.setFlush(false);
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("VANTOR_LOG");
    EXPECT_GT(failed, 0) << flush;
    EXPECT_EQ(err,
              "LogManager::writeLog(): Error! Cannot write the log file '/dev/full': No space left on device. Its lines "
              "from here on are lost.\n")
        << flush;
  }
}

TEST(LogManager, AfterShutDownLinesGoToStandardErrorWithPrefixes) {
  { vt_test::LogCapture capture; }
  testing::internal::CaptureStderr();
  vt::LogManager::getInstance().writeLog("after");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(err, std::regex("[0-9:]{8}    0 after\n"))) << err;
}

// Without setFlush(), the lines that matter (every unlevelled line, and any
// that reports an error or a warning) reach the file at once: a program that
// is killed or crashes next leaves them behind. Before, they waited in the
// stream's buffer and a crash lost them.
TEST(LogManager, ErrorsWarningsAndUnlevelledLinesSurviveACrash) {
  std::string path = vt_test::makeTempDir() + "/crash.log";
  setenv("VANTOR_LOG", path.c_str(), 1);
  vt::Config::getInstance().reset();
  vt::Config::getInstance().loadConfig("log_level:1,");
  EXPECT_DEATH(
      {
        vt::LogManager &log = vt::LogManager::getInstance();
        if (log.isStarted()) log.shutDown();
        log.startUp();
        log.setFlush(false);
        log.writeLog("Hero: 3 keys");
        log.writeLog(1, "Manager::startUp(): Warning! WorldManager already started.");
        std::abort();
      },
      "");
  vt::Config::getInstance().reset();
  unsetenv("VANTOR_LOG");
  EXPECT_EQ(vt_test::logMessages(vt_test::readFile(path)),
            (std::vector<std::string>{"Hero: 3 keys", "Manager::startUp(): Warning! WorldManager already started."}));
}

// Held flushes: the lines wait in the stream's buffer until flushHeld(),
// except a line that reports trouble, which goes at once with what waited
// before it. Holding ends with the held lines flushed.
TEST(LogManager, HeldLinesWaitForFlushHeldButTroubleGoesAtOnce) {
  vt_test::LogCapture capture;  // flushing every line
  vt::LogManager &log = vt::LogManager::getInstance();
  log.setHoldFlushes(true);
  log.writeLog("button event");
  log.writeLog(0, "value: %d", 1);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{});
  log.flushHeld();
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{"button event", "value: 1"}));
  log.writeLog("correct id!");
  log.writeLog("Room: Error! no such room");
  EXPECT_EQ(capture.messages().size(), 4u);
  log.writeLog("expected id: %d", 2);
  log.setHoldFlushes(false);
  EXPECT_EQ(capture.messages().back(), "expected id: 2");
  log.writeLog("not held");
  EXPECT_EQ(capture.messages().back(), "not held");
}

// log_level turns the levelled lines up to it on, from the next start of the
// log; a level below 0 is refused.
TEST(LogManager, LogLevelComesFromTheConfiguration) {
  vt::Config &config = vt::Config::getInstance();
  struct Case {
    const char *items;
    int level;
  };
  const Case cases[] = {{"", 0}, {"log_level:5,", 5}, {"log_level:-2,", 0}};
  for (const Case &c : cases) {
    config.reset();
    config.loadConfig(c.items);
    vt_test::LogCapture capture;
    EXPECT_EQ(vt::LogManager::getInstance().getLogLevel(), c.level) << c.items;
    vt::LogManager::getInstance().writeLog(5, "five");
    vt::LogManager::getInstance().writeLog(6, "six");
    std::vector<std::string> messages = capture.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "five"), c.level == 5 ? 1 : 0) << c.items;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "six"), 0) << c.items;
  }
  testing::internal::CaptureStderr();
  config.reset();
  config.loadConfig("log_level:-2,");
  EXPECT_TRUE(vt_test::contains(testing::internal::GetCapturedStderr(), "loadConfig(): Unsupported log level '-2'"));
  config.reset();
}

// The string is worked out once a second; it always reads the clock's time.
TEST(LogManager, TimeStringIsHoursMinutesSeconds) {
  for (int i = 0; i < 2; i++) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[16];
    std::strftime(expected, sizeof expected, "%H:%M:%S", &local);
    std::string shown = vt::getTimeString();
    if (std::time(nullptr) != now) continue;  // the second turned meanwhile
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
