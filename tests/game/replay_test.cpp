// Whole runs of the game recorded and replayed without a window: the replay
// reaches the very same world, says where it first differs when it does,
// and the program refuses a broken recording with the line at fault.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Config.h"
#include "EventStep.h"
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

TEST_F(Replay, AGameThatEndsWhereTheRecordingsInputEndsMatches) {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  // Q on the title ends the game at step 10. What the recording holds after
  // that decides: letting go and waiting bring nothing; a key pressed or a
  // check of the world would never be reached.
  const struct {
    const char *after;
    int differs_at;
  } cases[] = {
      {"+1 -Q\n+30\n", -1},
      {"+1 -Q drop W\n", -1},
      {"+5 +P\n+1 -P\n", 10},
      {"+5 check 1 00000000\n", 10},
  };
  for (const auto &c : cases) {
    writeDataFile("quit.txt", std::string("vantor-recording 1\nseed 3\n5 hold W\n10 +Q\n") + c.after);
    ASSERT_EQ(replay("quit.txt"), 0);
    runGame();
    EXPECT_EQ(m_last_step, 10) << c.after;
    EXPECT_EQ(recorder.getDivergenceStep(), c.differs_at) << c.after;
    recorder.stop();
    vt::Config::getInstance().reset();
  }
}

// Stops a replay from a step handler, as the program's stop signal does.
class Interrupter : public vt::Object {
 public:
  explicit Interrupter(int at) : m_at(at) {
    setType("Interrupter");
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT) return 0;
    if (static_cast<const vt::EventStep *>(event)->getStepCount() != m_at) return 1;
    vt::InputRecorder::getInstance().interruptReplay();
    vt::GameManager::getInstance().setGameOver(true);
    return 1;
  }

 private:
  int m_at;
};

TEST_F(Replay, AReplayReportsItsProgressAndAStopIsNoDifference) {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  writeDataFile("walk.txt", WALK);
  std::FILE *progress = std::tmpfile();
  ASSERT_NE(progress, nullptr);
  // Every step, for the test; the program asks for one line in ten seconds.
  recorder.setProgressReport(progress, 0);
  ASSERT_EQ(replay("walk.txt"), 0);
  startEngine();
  new GameStart();
  new Interrupter(60);
  vt::GameManager::getInstance().run();
  recorder.setProgressReport(nullptr);
  EXPECT_TRUE(recorder.wasInterrupted());
  EXPECT_EQ(recorder.getDivergenceStep(), -1);
  bool said = false;
  for (const std::string &message : logMessages())
    if (message.find("replay stopped at step 60 of 121") != std::string::npos) said = true;
  EXPECT_TRUE(said);

  std::rewind(progress);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, progress) != nullptr) text += buffer;
  std::fclose(progress);
  EXPECT_NE(text.find("replaying: step 30 of 121 (24%)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("replaying: step 60 of 121 (49%)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("step 61 "), std::string::npos) << text;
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

// The program started without a shell, its output into a file: the pid is
// the program's own.
pid_t startProgram(const std::vector<std::string> &arguments, const std::string &output) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(VT_RUN_DIR) != 0) _exit(127);
  int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) _exit(127);
  dup2(out, 1);
  dup2(out, 2);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("VANTOR_LOG", "/dev/null", 1);
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>("../vantor"));
  for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  execv("../vantor", argv.data());
  _exit(127);
}

// Whether the process has a handler for SIGINT, as the system reports it.
bool catchesSigint(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 7, "SigCgt:") == 0)
      return (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGINT - 1))) != 0;
  return false;
}

TEST_F(Replay, TheProgramStopsALongReplayCleanlyOnSigint) {
  // A valid recording of 10^8 steps: about half an hour without a window.
  writeDataFile("long.txt", "vantor-recording 1\n100000000\n");
  std::string output = m_dir + "/output.txt";
  pid_t pid = startProgram({"--replay", m_dir + "/long.txt", "--headless"}, output);
  ASSERT_GT(pid, 0);
  // Once the program catches SIGINT (however slowly it starts), and a moment
  // later, when it is replaying.
  for (int tries = 0; tries < 1000 && !catchesSigint(pid); tries++) usleep(10 * 1000);
  usleep(300 * 1000);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGINT);
  std::string said = vt_test::readFile(output);
  EXPECT_NE(said.find("vantor: the replay was stopped at step "), std::string::npos) << said;
  EXPECT_NE(said.find(" of 100000000; it matched the recording up to there (0 checks)"), std::string::npos) << said;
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

  // Mistyped options start nothing: the usage says what there is.
  const struct {
    const char *arguments;
    const char *says;
  } mistyped[] = {
      {"--replya ../../data/walkthrough.txt --headles", "vantor: unknown option '--replya'\nusage: vantor"},
      {"--replay ../../data/walkthrough.txt --headles", "vantor: unknown option '--headles'\nusage: vantor"},
      {"walkthrough.txt", "vantor: unexpected argument 'walkthrough.txt'\nusage: vantor"},
      {"-", "vantor: unexpected argument '-'\nusage: vantor"},
  };
  for (const auto &m : mistyped) {
    said = runProgram(m.arguments, status);
    EXPECT_EQ(status, 2) << m.arguments;
    EXPECT_NE(said.find(m.says), std::string::npos) << said;
  }

  writeDataFile("walk.txt", WALK);
  said = runProgram("--replay " + m_dir + "/walk.txt --headless --record " + m_dir + "/again.txt", status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("the replay matched the recording"), std::string::npos) << said;
  said = runProgram("--replay " + m_dir + "/again.txt --headless", status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("the replay matched the recording (6 checks)"), std::string::npos) << said;
}

}  // namespace
