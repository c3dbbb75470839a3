// The game's walkthrough (data/walkthrough.txt), replayed headless on the real
// rooms as a player's keys and clicks: every puzzle on its way must still
// work, so a room changed out of step with it shows here, with the place the
// run went astray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Config.h"
#include "GameManager.h"
#include "GameStart.h"
#include "Hero.h"
#include "InputRecorder.h"
#include "ObjectListIterator.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "WorldManager.h"
#include "shell_support.h"

namespace {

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

// The walkthrough replayed in the engine of a GameShellTest, in the world the
// game sets up (the rooms' area), from the title to the recording's last step.
// The test watches the run with an object of its own, so the recording's world
// checks do not match here; the real program's replay is checked by them.
class Walkthrough : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    vt_test::GameShellTest::SetUp();
    // No sleeping between frames: the run takes as long as its work.
    writeDataFile("test-config.txt",
                  "headless:true,\nwindow_horizontal_chars:80,\nwindow_"
                  "vertical_chars:28,\nframe_time:0,\n");
  }
  void TearDown() override;
  // Replays the recording and watches the run; false (with a failure) when the
  // recording cannot be read.
  bool replay(Progress &progress);
};

// Watches the game from inside the loop, one step at a time. The game clears
// the whole world when it is won and again when the end screen ends; the
// watcher is cleared with it and leaves a new one in its place.
class Watcher : public vt::Object {
 public:
  explicit Watcher(Progress *progress) : m_progress(progress) {
    setType("Watcher");
    setSolidness(vt::SPECTRAL);
    setVisible(false);
    registerInterest(vt::STEP_EVENT);
  }
  ~Watcher() override {
    if (vt::WorldManager::getInstance().isStarted()) new Watcher(m_progress);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT) return 0;
    m_progress->steps = vt::GameManager::getInstance().getStepCount();
    vt::WorldManager &world = vt::WorldManager::getInstance();
    bool end_screen = !world.objectsOfType("GameOver").isEmpty();
    if (end_screen && m_progress->end_screen_step < 0) m_progress->end_screen_step = m_progress->steps;
    vt::ObjectList heroes = world.objectsOfType("Hero");
    vt::ObjectListIterator li(&heroes);
    li.first();
    if (li.isDone()) {
      if (m_progress->end_screen_step >= 0 && !end_screen && !world.objectsOfType("GameStartr").isEmpty())
        m_progress->title_after_end = true;
      return 1;
    }
    const Hero *hero = static_cast<const Hero *>(li.currentObject());
    std::string room = RoomGraph::getInstance().nameOf(hero->getRoom());
    if (m_progress->rooms.empty() || m_progress->rooms.back() != room) m_progress->rooms.push_back(room);
    while (static_cast<int>(m_progress->orb_rooms.size()) < shared_orb_count) m_progress->orb_rooms.push_back(room);
    m_progress->keys = shared_key_count;
    m_progress->gun = m_progress->gun || hero->hasPortalGun();
    m_progress->sword = m_progress->sword || hero->hasSword();
    return 1;
  }

 private:
  Progress *m_progress;
};

void Walkthrough::TearDown() {
  vt::InputRecorder::getInstance().stop();
  vt_test::GameShellTest::TearDown();
  vt::Config::getInstance().reset();
}

bool Walkthrough::replay(Progress &progress) {
  std::string error;
  if (vt::InputRecorder::getInstance().startReplay(VT_SOURCE_DIR "/data/walkthrough.txt", error) != 0) {
    ADD_FAILURE() << error;
    return false;
  }
  startEngine();
  fitWorldToRooms();
  new GameStart();
  new Watcher(&progress);
  vt::GameManager::getInstance().run();
  return true;
}

TEST_F(Walkthrough, ThePlayerWinsFromTheTitleBackToTheTitle) {
  Progress progress;
  ASSERT_TRUE(replay(progress));

  // The north wing for the gun and a key; the east hub for a second key; the
  // west wing for the sword behind two locks; the east wing; the far west,
  // whose three locks need three keys at once; the north wing again, for the
  // keys behind the grass of 02, 06 and 07 and the locks of 04 and 05; home.
  const std::vector<std::string> expected = {
      "00", "01", "02", "03", "06", "07", "06", "03", "02", "01", "08", "09", "10", "09", "08", "01",
      "15", "20", "21", "20", "22", "20", "15", "01", "08", "09", "11", "12", "13", "12", "11", "09",
      "08", "14", "15.2", "14", "08", "01", "15", "16", "17", "18", "19", "18", "17", "16", "15", "01",
      "02", "03", "04", "05", "04", "03", "02", "01", "00"};
  EXPECT_EQ(progress.rooms, expected);
  const std::vector<std::string> chests = {"07", "13", "15.2", "19", "05"};
  EXPECT_EQ(progress.orb_rooms, chests);
  // Twelve keys for twelve locked doors (01, two in 21, three in 19, two in 13,
  // 14, 04, two in 05), none left over.
  EXPECT_TRUE(progress.gun);
  EXPECT_TRUE(progress.sword);
  EXPECT_EQ(progress.keys, 0);
  EXPECT_GE(progress.end_screen_step, 0) << "the exit door never opened";
  EXPECT_TRUE(progress.title_after_end) << "the title did not come back after the end screen";

  std::vector<std::string> distinct = progress.rooms;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::printf("walkthrough: %d steps (the end screen at %d), %zu rooms entered, %zu different\n", progress.steps,
              progress.end_screen_step, progress.rooms.size(), distinct.size());
  // A win crosses most of the world.
  EXPECT_GE(distinct.size(), 20u);
}

}  // namespace
