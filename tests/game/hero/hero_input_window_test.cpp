// Real, very short key taps and clicks from xdotool reach the hero in a real
// window: a tap of a few milliseconds takes one step, a click of a few
// milliseconds fires the blue shot. The game loop drives the script, one
// stage per condition met, so nothing depends on how fast anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Hero.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ObjectListIterator.h"
#include "PowerUp.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "resources.h"
#include "command_support.h"
#include "test_support.h"

namespace {

const char *const TITLE = "vt-hero-input-window-test";

// Runs the next stage of a script at a step once its condition holds, and
// ends the loop after the last one (or as a safety net after many steps).
class Script : public vt::Object {
 public:
  struct Stage {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  Script() {
    setSolidness(vt::SPECTRAL);
    registerInterest(vt::STEP_EVENT);
    registerInterest(vt::KEYBOARD_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::KEYBOARD_EVENT) {
      const auto *keyboard = static_cast<const vt::EventKeyboard *>(event);
      keys += "step " + std::to_string(step) + ": key " + std::to_string(keyboard->getKey()) + " action " +
              std::to_string(keyboard->getKeyboardAction()) + "\n";
      return 1;
    }
    if (event->getType() != vt::STEP_EVENT) return 0;
    step = static_cast<const vt::EventStep *>(event)->getStepCount();
    vt::ObjectList bullets = vt::WorldManager::getInstance().objectsOfType("Bullet");
    for (vt::ObjectListIterator i(&bullets); !i.isDone(); i.next()) {
      const vt::Sprite *sprite = i.currentObject()->getAnimation().getSprite();
      if (sprite != nullptr) bullet_sprites.push_back(sprite->getLabel());
    }
    if (next < stages.size() && stages[next].ready()) stages[next++].act();
    if (next == stages.size() || step > 900) vt::GameManager::getInstance().setGameOver(true);
    return 1;
  }
  std::vector<Stage> stages;
  std::size_t next = 0;
  int step = 0;
  std::vector<std::string> bullet_sprites;
  std::string keys;  // the keyboard events seen, for failure messages
};

class HeroInputWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    ASSERT_EQ(symlink(VT_SOURCE_DIR "/data/sprites", (m_dir + "/sprites").c_str()), 0);
    ASSERT_EQ(symlink(VT_RUN_DIR "/sounds", (m_dir + "/sounds").c_str()), 0);
    vt_test::writeFile(m_dir + "/vt-config.txt", std::string("window_title:") + TITLE +
                                                     ",font_file:" VT_RUN_DIR "/vt-font.ttf,random_seed:3,\n");
    char cwd[4096];
    m_old_cwd = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
    vt::LogManager::getInstance().setFlush(true);
    loadResources();
    m_window = vt_test::outputOf(std::string("xdotool search --sync --onlyvisible --name ") + TITLE + " | head -1");
    ASSERT_FALSE(m_window.empty());
    ASSERT_EQ(vt_test::runQuietly("xdotool windowfocus --sync " + m_window), 0);
  }
  void TearDown() override {
    vt::GameManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
    if (!m_old_cwd.empty() && chdir(m_old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << m_old_cwd;
  }

  // A hero that has walked onto the portal gun, by events handed out directly.
  Hero *heroWithGun(vt::Vector where) {
    Hero *hero = new Hero();
    hero->setPosition(where);
    PowerUp *gun = new PowerUp(where + vt::Vector(2, 0), 0, POWERUP_PORTAL_GUN);
    for (int s = 0; s < 2; s++) {
      vt::EventStep step(s);
      vt::GameManager::getInstance().onEvent(&step);
      vt::EventKeyboard right;
      right.setKey(vt::D);
      right.setKeyboardAction(vt::KEY_DOWN);
      if (s == 1) vt::InputManager::getInstance().onEvent(&right);
      vt::WorldManager::getInstance().update();
    }
    // Without a room nobody takes the power-up away; it would block the hero.
    vt::WorldManager::getInstance().markForDelete(gun);
    vt::WorldManager::getInstance().update();
    return hero;
  }

  std::string m_dir, m_old_cwd, m_window;
};

TEST_F(HeroInputWindow, ATapOfAFewMillisecondsTakesOneStepAndAQuickClickFiresTheBlueShot) {
  Hero *hero = heroWithGun(vt::Vector(40, 12));
  ASSERT_TRUE(hero->hasPortalGun());
  Script *script = new Script;
  vt::Vector before_tap;
  int tap_step = 0;
  script->stages = {
      // Let the hero's own countdowns run out first.
      {[&] { return script->step > 10; },
       [&] {
         before_tap = hero->getPosition();
         tap_step = script->step;
         vt_test::runQuietly("xdotool keydown w sleep 0.003 keyup w");
       }},
      {[&] { return script->step > tap_step + 10; },
       [&] { vt_test::runQuietly("xdotool mousemove --window " + m_window + " 900 300"); }},
      {[&] { return script->step > tap_step + 15; }, [&] { vt_test::runQuietly("xdotool mousedown 1 sleep 0.003 mouseup 1"); }},
      {[&] { return !script->bullet_sprites.empty() || script->step > tap_step + 100; }, [] {}},
  };
  vt::Vector after_tap;
  script->stages[1].act = [&, move = script->stages[1].act] {
    after_tap = hero->getPosition();
    move();
  };
  vt::GameManager::getInstance().run();

  ASSERT_EQ(script->next, script->stages.size());
  EXPECT_NEAR(after_tap.getX(), before_tap.getX(), 1e-4);
  EXPECT_NEAR(after_tap.getY(), before_tap.getY() - 0.5f, 1e-4) << "a tap moves the hero one step up; keys seen:\n" << script->keys;
  ASSERT_FALSE(script->bullet_sprites.empty()) << "the quick left click fired nothing";
  EXPECT_EQ(script->bullet_sprites.front(), "bullet");  // the blue shot
}

}  // namespace
