// The game's walkthrough (data/walkthrough.txt), replayed headless on the real
// rooms as a player's keys and clicks: every puzzle on its way must still
// work, so a room changed out of step with it shows here, with the place the
// run went astray.
#include <gtest/gtest.h>

#include "walkthrough_support.h"

namespace {

using walkthrough_test::Progress;

class Walkthrough : public walkthrough_test::WalkthroughTest {
 protected:
  void SetUp() override {
    WalkthroughTest::SetUp();
    // No sleeping between frames: the run takes as long as its work.
    writeDataFile("test-config.txt",
                  "headless:true,\nwindow_horizontal_chars:80,\nwindow_vertical_chars:28,\nframe_time:0,\n");
  }
};

TEST_F(Walkthrough, ThePlayerWinsFromTheTitleBackToTheTitle) {
  Progress progress;
  ASSERT_TRUE(replay(progress));
  walkthrough_test::expectTheWholeWin(progress);
}

}  // namespace
