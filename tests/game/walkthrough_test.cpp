// The game's walkthrough (data/walkthrough.txt), replayed headless on the real
// rooms as a player's keys and clicks: every puzzle on its way must still
// work, so a room changed out of step with it shows here, with the place the
// run went astray.
#include <gtest/gtest.h>

#include <algorithm>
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

const char *const ROOM_NAMES[] = {"00", "01", "02", "03", "04", "05",   "06", "07", "08", "09", "10", "11",
                                  "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"};

// What the run did, step by step: the rooms the hero entered in order, and
// the step at which each orb and key count and each tool first appeared.
struct Progress {
  std::vector<std::string> rooms;
  std::vector<int> orb_steps;
  int keys = 0;
  bool gun = false;
  bool sword = false;
  int steps = 0;
};

// Watches the game from inside the loop, one step at a time.
class Watcher : public vt::Object {
 public:
  explicit Watcher(Progress *progress) : m_progress(progress) {
    setType("Watcher");
    setSolidness(vt::SPECTRAL);
    setVisible(false);
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT) return 0;
    m_progress->steps++;
    vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType("Hero");
    vt::ObjectListIterator li(&heroes);
    li.first();
    if (li.isDone()) return 1;
    const Hero *hero = static_cast<const Hero *>(li.currentObject());
    for (const char *name : ROOM_NAMES)
      if (RoomGraph::getInstance().getRoom(name) == hero->getRoom() &&
          (m_progress->rooms.empty() || m_progress->rooms.back() != name))
        m_progress->rooms.push_back(name);
    while (static_cast<int>(m_progress->orb_steps.size()) < shared_orb_count)
      m_progress->orb_steps.push_back(m_progress->steps);
    m_progress->keys = shared_key_count;
    m_progress->gun = m_progress->gun || hero->hasPortalGun();
    m_progress->sword = m_progress->sword || hero->hasSword();
    return 1;
  }

 private:
  Progress *m_progress;
};

class Walkthrough : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    vt_test::GameShellTest::SetUp();
    // No sleeping between frames: the run takes as long as its work.
    writeDataFile("test-config.txt",
                  "headless:true,\nwindow_horizontal_chars:80,\nwindow_vertical_chars:28,\nframe_time:0,\n");
  }
  void TearDown() override {
    vt::InputRecorder::getInstance().stop();
    vt_test::GameShellTest::TearDown();
    vt::Config::getInstance().reset();
  }
};

TEST_F(Walkthrough, ThePlayerReachesEveryRoomOfTheWayWithItsToolsOrbsAndKeys) {
  std::string error;
  ASSERT_EQ(vt::InputRecorder::getInstance().startReplay(VT_SOURCE_DIR "/data/walkthrough.txt", error), 0) << error;
  startEngine();
  new GameStart();
  Progress progress;
  new Watcher(&progress);
  vt::GameManager::getInstance().run();

  const std::vector<std::string> expected = {
      "00", "01", "02", "03", "06", "07", "06", "03", "02", "01", "15", "20", "21", "20", "22", "20", "15", "16",
      "17", "18", "19", "18", "17", "16", "15", "01", "08", "09", "10", "09", "11", "12", "13", "12", "11", "09"};
  EXPECT_EQ(progress.rooms, expected);
  // Chests in 07, 19 and 13; the portal gun (03), the sword (21); the keys of
  // 00 and 22 opened the doors of 01 and 19, the key of 10 is carried on.
  EXPECT_EQ(progress.orb_steps.size(), 3u);
  EXPECT_TRUE(progress.gun);
  EXPECT_TRUE(progress.sword);
  EXPECT_EQ(progress.keys, 1);
  std::vector<std::string> distinct = progress.rooms;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::printf("walkthrough: %d steps, %zu rooms entered, %zu different\n", progress.steps, progress.rooms.size(),
              distinct.size());
}

}  // namespace
