#include <gtest/gtest.h>

#include <regex>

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

TEST(LogManager, TimeStringIsHoursMinutesSeconds) {
  EXPECT_TRUE(std::regex_match(vt::getTimeString(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")));
}

}  // namespace
