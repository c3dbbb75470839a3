// The game's walkthrough replayed in a real window: drawn step by step, it is
// still the same run, and it wins the game there too.
#include <gtest/gtest.h>
#include <unistd.h>

#include "walkthrough_support.h"

namespace {

using walkthrough_test::Progress;

class WalkthroughWindow : public walkthrough_test::WalkthroughTest {
 protected:
  void SetUp() override {
    WalkthroughTest::SetUp();
    ASSERT_EQ(symlink(VT_RUN_DIR "/vt-font.ttf", (m_dir + "/vt-font.ttf").c_str()), 0);
    // A window of the game's own size; no sleeping between frames, so the
    // whole game replays in seconds rather than minutes.
    writeDataFile("test-config.txt",
                  "window_horizontal_pixels:1024,\nwindow_vertical_pixels:896,\nwindow_horizontal_chars:80,\n"
                  "window_vertical_chars:28,\nframe_time:0,\n");
  }
};

TEST_F(WalkthroughWindow, ThePlayerWinsInAWindowToo) {
  Progress progress;
  ASSERT_TRUE(replay(progress));
  walkthrough_test::expectTheWholeWin(progress);
}

}  // namespace
