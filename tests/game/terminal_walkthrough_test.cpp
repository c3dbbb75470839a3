// The game's walkthrough replayed in a terminal (a pseudo-terminal of the
// test's own, 80 x 28): every frame of the game shows the hero, and the
// frames stay small.
#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "Config.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "ObjectListIterator.h"
#include "Room.h"
#include "Sprite.h"
#include "TerminalDisplay.h"
#include "WorldManager.h"
#include "shell_support.h"

namespace {

struct Sighting {
  int frames = 0;   // frames checked with the hero in them
  int covered = 0;  // of them, frames with something over the hero, as in a window
  int hidden = 0;   // frames whose hero cell showed something else with nothing over him
  std::string first_hidden;
};

// True when the two boxes share some area (touching is not enough).
bool overlap(const vt::Box &a, const vt::Box &b) {
  float x = std::min(a.getCorner().getX() + a.getHorizontal(), b.getCorner().getX() + b.getHorizontal()) -
            std::max(a.getCorner().getX(), b.getCorner().getX());
  float y = std::min(a.getCorner().getY() + a.getVertical(), b.getCorner().getY() + b.getVertical()) -
            std::max(a.getCorner().getY(), b.getCorner().getY());
  return x > 0.01f && y > 0.01f;
}

// Notes where the hero was drawn (the watcher draws nothing itself, after
// every other object), and at the next step, before anything is drawn again,
// looks at the cell the terminal was given for him. Where another object
// drawn at his altitude or above overlaps him (an arrow flying through him,
// the reticle, the end screen), a window hides him too: those frames are
// only counted. The game clears the world when it is won; a new watcher
// takes the old one's place.
class HeroWatcher : public vt::Object {
 public:
  explicit HeroWatcher(Sighting *sighting) : m_sighting(sighting) {
    setType("HeroWatcher");
    setSolidness(vt::SPECTRAL);
    setAltitude(vt::MAX_ALTITUDE);
    registerInterest(vt::STEP_EVENT);
  }
  ~HeroWatcher() override {
    if (vt::WorldManager::getInstance().isStarted()) new HeroWatcher(m_sighting);
  }
  int draw() override {
    m_seen = false;
    vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType("Hero");
    vt::ObjectListIterator li(&heroes);
    li.first();
    if (li.isDone() || !li.currentObject()->isVisible()) return 0;
    const vt::Object *hero = li.currentObject();
    vt::Sprite *sprite = hero->getAnimation().getSprite();
    if (sprite == nullptr) return 0;
    m_glyphs.clear();
    for (int i = 0; i < sprite->getFrameCount(); i++) m_glyphs += sprite->getFrame(i).getString();
    vt::Vector at = vt::worldToView(hero->getPosition());
    m_column = vt::nearestCell(at.getX());
    m_row = vt::nearestCell(at.getY());
    m_seen = true;
    m_covered = false;
    vt::Box box = vt::getWorldBox(hero);
    vt::ObjectList all = vt::WorldManager::getInstance().getAllObjects();
    vt::ObjectListIterator others(&all);
    for (others.first(); !others.isDone() && !m_covered; others.next()) {
      const vt::Object *other = others.currentObject();
      if (other == hero || other == this || !other->isVisible() || other->getAltitude() < hero->getAltitude())
        continue;
      m_covered = overlap(box, vt::getWorldBox(other));
    }
    return 0;
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::STEP_EVENT || !m_seen) return 0;
    auto *display = static_cast<vt::TerminalDisplay *>(vt::DisplayManager::getInstance().getBackend());
    const vt::TerminalScreen &screen = display->getScreen();
    m_sighting->frames++;
    char shown = screen.at(m_column, m_row);
    if (m_covered) {
      m_sighting->covered++;
    } else if (m_glyphs.find(shown) == std::string::npos) {
      if (m_sighting->hidden++ == 0)
        m_sighting->first_hidden = "step " + std::to_string(vt::GameManager::getInstance().getStepCount()) +
                                   ": cell (" + std::to_string(m_column) + ", " + std::to_string(m_row) +
                                   ") shows '" + std::string(1, shown) + "'";
    }
    m_seen = false;
    return 1;
  }

 private:
  Sighting *m_sighting;
  bool m_seen = false;
  bool m_covered = false;
  int m_column = 0;
  int m_row = 0;
  std::string m_glyphs;
};

class TerminalWalkthrough : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    vt_test::GameShellTest::SetUp();
    writeDataFile("test-config.txt",
                  "terminal:true,\nwindow_horizontal_pixels:1024,\nwindow_vertical_pixels:896,\n"
                  "window_horizontal_chars:80,\nwindow_vertical_chars:28,\nframe_time:0,\n");
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 28;
    ASSERT_EQ(openpty(&m_master, &m_slave, nullptr, nullptr, &size), 0);
    vt::TerminalDisplay::useDescriptors(m_slave, m_slave);
    // The terminal's side: whatever the game writes is read and counted.
    m_reader = std::thread([this] {
      char buffer[65536];
      ssize_t got;
      while ((got = read(m_master, buffer, sizeof buffer)) > 0) m_read += got;
    });
  }
  void TearDown() override {
    vt::InputRecorder::getInstance().stop();
    vt_test::GameShellTest::TearDown();
    vt::Config::getInstance().reset();
    vt::TerminalDisplay::useDescriptors(STDIN_FILENO, STDOUT_FILENO);
    close(m_slave);
    close(m_master);
    if (m_reader.joinable()) m_reader.join();
  }

  int m_master = -1;
  int m_slave = -1;
  std::thread m_reader;
  std::atomic<long long> m_read{0};
};

TEST_F(TerminalWalkthrough, TheHeroShowsInEveryFrameAndFramesAreSmall) {
  std::string error;
  ASSERT_EQ(vt::InputRecorder::getInstance().startReplay(VT_SOURCE_DIR "/data/walkthrough.txt", error), 0) << error;
  startEngine();
  auto *display = dynamic_cast<vt::TerminalDisplay *>(vt::DisplayManager::getInstance().getBackend());
  ASSERT_NE(display, nullptr) << "terminal:true, did not give a terminal";
  fitWorldToRooms();
  new GameStart();
  Sighting sighting;
  new HeroWatcher(&sighting);
  vt::GameManager::getInstance().run();

  EXPECT_GT(sighting.frames, 5000);
  EXPECT_EQ(sighting.hidden, 0) << sighting.first_hidden;
  ASSERT_GT(display->getFrames(), 0);
  double per_frame = static_cast<double>(display->getBytes()) / static_cast<double>(display->getFrames());
  EXPECT_LT(per_frame, 200.0);
  std::printf("terminal walkthrough: %lld frames, %.1f bytes a frame; the hero in %d, under another object in %d\n",
              display->getFrames(), per_frame, sighting.frames, sighting.covered);
}

}  // namespace
