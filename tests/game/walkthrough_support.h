#pragma once

#include <string>
#include <vector>

#include "shell_support.h"

namespace walkthrough_test {

// What a replay of the game's walkthrough (data/walkthrough.txt) did, step by
// step: the rooms the hero entered in order, the room in which each orb was
// found, the tools and keys, and the end.
struct Progress {
  std::vector<std::string> rooms;
  std::vector<std::string> orb_rooms;
  int keys = 0;
  bool gun = false;
  bool sword = false;
  int steps = 0;
  // The step at which the end screen first showed, and whether the title came
  // back after it (no hero, no end screen, the title's object in the world).
  int end_screen_step = -1;
  bool title_after_end = false;
};

// The walkthrough replayed in the engine of a GameShellTest whose
// configuration the test has written (headless or not): from the title to the
// recording's last step.
class WalkthroughTest : public vt_test::GameShellTest {
 protected:
  void TearDown() override;
  // Replays the recording and watches the run; false (with a failure) when the
  // recording cannot be read.
  bool replay(Progress &progress);
};

// Checks that the run won the game along the walkthrough's way: every room in
// order, each orb from its chest, the end screen, then the title.
void expectTheWholeWin(const Progress &progress);

}  // namespace walkthrough_test
