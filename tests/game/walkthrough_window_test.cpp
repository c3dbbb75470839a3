// The game's walkthrough replayed by the real program in a real window: the
// recording holds a check of the world every so many steps and at its end
// (after the end screen, back on the title), so "matched" means the windowed
// run is step for step the run the walkthrough was made from, a win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

int checksIn(const std::string &recording) {
  int checks = 0;
  for (const std::string &line : vt_test::splitLines(recording))
    if (line.find(" check ") != std::string::npos) checks++;
  return checks;
}

TEST(WalkthroughWindow, TheRealProgramReplaysTheWinInAWindow) {
  std::string dir = vt_test::makeTempDir();
  // The game's own settings, without sleeping between frames: the whole game
  // replays in about a minute instead of four.
  vt_test::writeFile(dir + "/config.txt", vt_test::readFile(VT_RUN_DIR "/vt-config.txt") + "\nframe_time:0,\n");
  std::string recording = VT_SOURCE_DIR "/data/walkthrough.txt";
  std::string command = "cd " VT_RUN_DIR " && VANTOR_CONFIG=" + dir + "/config.txt VANTOR_LOG=" + dir +
                        "/vantor.log timeout 600 ../vantor --replay " + recording + " >" + dir + "/out.txt 2>&1";
  int status = std::system(command.c_str());
  std::string said = vt_test::readFile(dir + "/out.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  int checks = checksIn(vt_test::readFile(recording));
  EXPECT_GT(checks, 20);
  EXPECT_TRUE(vt_test::contains(said, "the replay matched the recording (" + std::to_string(checks) + " checks)"))
      << said;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
