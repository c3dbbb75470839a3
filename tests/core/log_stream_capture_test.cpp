#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "LogManager.h"
#include "LogStreamCapture.h"
#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LogStreamCapture, EachMessageIsOneLineAndRepeatsAreOnlyCounted) {
  vt_test::LogCapture log;
  std::ostringstream terminal;
  std::ostream stream(terminal.rdbuf());
  Lines before = log.messages();
  {
    vt::LogStreamCapture capture(stream, "LIB");
    for (int frame = 0; frame < 1000; frame++) {
      stream << "An internal call failed in Thing.cpp(12).\nExpression:\n   call(x)\n\n" << std::endl;
      stream << "Short one" << std::endl;
    }
    stream << "Once" << std::flush;
    stream << std::flush;  // an empty message writes nothing
    EXPECT_EQ(log.messages().size(), before.size() + 3);
  }
  Lines after = log.messages();
  after.erase(after.begin(), after.begin() + static_cast<long>(before.size()));
  EXPECT_EQ(after, (Lines{"LIB: An internal call failed in Thing.cpp(12). Expression: call(x)", "LIB: Short one",
                          "LIB: Once",
                          "LIB: (1000 times in all) An internal call failed in Thing.cpp(12). Expression: call(x)",
                          "LIB: (1000 times in all) Short one"}));
  EXPECT_EQ(terminal.str(), "");
  stream << "back on its own buffer";
  EXPECT_EQ(terminal.str(), "back on its own buffer");
}

TEST(LogStreamCapture, NewMessagesBeyondTheLimitAreOnlyCounted) {
  vt_test::LogCapture log;
  std::ostringstream terminal;
  std::ostream stream(terminal.rdbuf());
  std::size_t before = log.messages().size();
  {
    vt::LogStreamCapture capture(stream, "LIB");
    for (std::size_t i = 0; i < vt::LogStreamCapture::MAX_DISTINCT + 7; i++) stream << "fault " << i << std::endl;
    // A message with no flush at all is cut at the length limit.
    stream << std::string(vt::LogStreamCapture::MAX_MESSAGE * 2, 'x');
  }
  Lines lines = log.messages();
  ASSERT_EQ(lines.size(), before + vt::LogStreamCapture::MAX_DISTINCT + 1);
  EXPECT_EQ(lines[before], "LIB: fault 0");
  EXPECT_EQ(lines.back(), "LIB: 9 further messages not written.");
}

TEST(LogStreamCapture, TheLogTakesSfmlsErrorStreamWhileStarted) {
  std::streambuf *own = sf::err().rdbuf();
  {
    vt_test::LogCapture log;
    EXPECT_NE(sf::err().rdbuf(), own);
    for (int frame = 0; frame < 3; frame++) sf::err() << "Failed to do it" << std::endl;
    vt::LogManager::getInstance().shutDown();
    Lines lines = log.messages();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "SFML: Failed to do it");
    EXPECT_EQ(lines.back(), "SFML: (3 times in all) Failed to do it");
  }
  EXPECT_EQ(sf::err().rdbuf(), own);
}

// A program may end with exit() and never shut the log down: the capture is
// then released by the log manager's destructor, while SFML's error stream
// must still exist (the sanitizer run checks the stream is not used after
// its destruction).
TEST(LogStreamCaptureDeathTest, ExitingWithTheLogStartedEndsCleanly) {
  EXPECT_EXIT(
      {
        vt::LogManager &log = vt::LogManager::getInstance();
        if (!log.isStarted()) (void)log.startUp();
        sf::err() << "said before exit" << std::endl;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
