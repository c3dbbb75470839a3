// Whole runs of the game recorded and replayed without a window: the replay
// reaches the very same world, says where it first differs when it does,
// and the program refuses a broken recording with the line at fault.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Config.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "shell_support.h"
#include "test_support.h"

namespace {

// A short walk written by hand: the title, a game, walking in every
// direction with the sword key and clicks on the way.
const char *const WALK =
    "vantor-recording 1\n"
    "seed 11\n"
    "10 +P\n"
    "+1 -P\n"
    "+5 +W\n"
    "+12 -W +D\n"
    "+20 -D +S\n"
    "+8 +SPACE -SPACE\n"
    "+10 -S +A move 20 8 click LEFT 20 8\n"
    "+25 -A click RIGHT 60 20\n"
    "+30\n";

class Replay : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    vt_test::GameShellTest::SetUp();
    // No sleeping between frames: a run takes as long as its work.
    writeDataFile("test-config.txt",
                  "headless:true,\nwindow_horizontal_chars:80,\nwindow_vertical_chars:26,\nframe_time:0,\n");
  }
  void TearDown() override {
    vt::InputRecorder::getInstance().stop();
    vt_test::GameShellTest::TearDown();
    vt::Config::getInstance().reset();
  }

  // One run of the program's loop from the title, as main runs it; the
  // world as it ended (every object's type and place, in the world's order).
  std::vector<std::string> runGame() {
    startEngine();
    new GameStart();
    vt::GameManager::getInstance().run();
    std::vector<std::string> world;
    vt::ObjectList all = vt::WorldManager::getInstance().getAllObjects(true);
    for (vt::ObjectListIterator it(&all); !it.isDone(); it.next()) {
      const vt::Object *object = it.currentObject();
      world.push_back(object->getType() + " " + std::to_string(object->getPosition().getX()) + "," +
                      std::to_string(object->getPosition().getY()));
    }
    m_last_step = vt::GameManager::getInstance().getStepCount() - 1;
    m_log = gameLog();
    stopEngine();
    return world;
  }

  // The log's messages without the recorder's own, which differ on purpose.
  std::vector<std::string> gameLog() const {
    std::vector<std::string> kept;
    for (const std::string &message : logMessages())
      if (message.find("InputRecorder::") == std::string::npos) kept.push_back(message);
    return kept;
  }

  int replay(const std::string &path) {
    std::string error;
    int result = vt::InputRecorder::getInstance().startReplay(path, error);
    EXPECT_EQ(error, "");
    return result;
  }

  int m_last_step = -1;
  std::vector<std::string> m_log;
};

TEST_F(Replay, ARecordedRunReplaysToTheSameWorldStepForStep) {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  writeDataFile("walk.txt", WALK);
  // The hand-written walk, recorded again: the new file has world checks.
  ASSERT_EQ(replay("walk.txt"), 0);
  ASSERT_EQ(recorder.startRecording("recorded.txt", 10), 0);
  std::vector<std::string> first = runGame();
  std::vector<std::string> first_log = m_log;
  EXPECT_EQ(m_last_step, 121);
  EXPECT_GT(first.size(), 20u);  // a room full of objects, not the title alone
  recorder.stop();
  vt::Config::getInstance().reset();

  vt::Recording recorded;
  std::string error;
  ASSERT_EQ(recorded.read("recorded.txt", error), 0) << error;
  EXPECT_EQ(recorded.getSeed(), 11);
  EXPECT_EQ(recorded.getLastStep(), 121);
  int checks = 0;
  for (const vt::RecordingLine &line : recorded.getLines()) checks += line.has_check ? 1 : 0;
  EXPECT_GE(checks, 14);

  ASSERT_EQ(replay("recorded.txt"), 0);
  std::vector<std::string> second = runGame();
  EXPECT_EQ(recorder.getDivergenceStep(), -1);
  EXPECT_EQ(recorder.getChecksMatched(), checks);
  EXPECT_EQ(second, first);
  EXPECT_EQ(m_log, first_log);
}

TEST_F(Replay, AReplayThatGoesAnotherWaySaysWhereItFirstDiffered) {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  writeDataFile("walk.txt", WALK);
  ASSERT_EQ(replay("walk.txt"), 0);
  ASSERT_EQ(recorder.startRecording("recorded.txt", 10), 0);
  runGame();
  recorder.stop();
  vt::Config::getInstance().reset();

  // Without its P the game never starts: the check at the end of that very
  // step finds only the title.
  std::string text = vt_test::readFile(m_dir + "/recorded.txt");
  std::size_t p = text.find("\n10 +P");
  ASSERT_NE(p, std::string::npos) << text;
  writeDataFile("edited.txt", text.erase(p + 3, 3));
  ASSERT_EQ(replay("edited.txt"), 0);
  runGame();
  EXPECT_EQ(recorder.getDivergenceStep(), 10);
  bool reported = false;
  for (const std::string &message : logMessages())
    if (message.find("The world differs from the recording at step 10:") != std::string::npos) reported = true;
  EXPECT_TRUE(reported);
}

// The program itself, from its working directory.
std::string runProgram(const std::string &arguments, int &status) {
  std::string command = "cd " VT_RUN_DIR " && ALSOFT_DRIVERS=null VANTOR_LOG=/dev/null ../vantor " + arguments + " 2>&1";
  std::string text;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return text;
}

TEST_F(Replay, TheProgramRefusesABrokenRecordingNamingTheLine) {
  writeDataFile("broken.txt", "vantor-recording 1\n10 +P\n11 -P\n12 +JUMP\n");
  int status = 0;
  std::string said = runProgram("--replay " + m_dir + "/broken.txt --headless", status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(said.find("broken.txt' line 4: unknown key 'JUMP'"), std::string::npos) << said;

  said = runProgram("--headless", status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(said.find("--headless works only with --replay"), std::string::npos) << said;

  writeDataFile("walk.txt", WALK);
  said = runProgram("--replay " + m_dir + "/walk.txt --headless --record " + m_dir + "/again.txt", status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("the replay matched the recording"), std::string::npos) << said;
  said = runProgram("--replay " + m_dir + "/again.txt --headless", status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("the replay matched the recording (6 checks)"), std::string::npos) << said;
}

}  // namespace
