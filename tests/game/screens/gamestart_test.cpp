#include <gtest/gtest.h>

#include <string>

#include "EventStep.h"
#include "EventUnload.h"
#include "EventView.h"
#include "GameManager.h"
#include "GameOver.h"
#include "GameStart.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "ObjectListIterator.h"
#include "OrbIcon.h"
#include "Points.h"
#include "ResourceManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "shell_support.h"

namespace {

class GameShell : public vt_test::GameShellTest {
 protected:
  // Runs frames until the end screen is gone; the number of frames it lasted.
  int framesUntilTitle() {
    for (int frames = 1; frames <= 1000; frames++) {
      frame();
      if (countOfType("GameOver") == 0) return frames;
    }
    return -1;
  }
};

vt::Object *firstOf(vt::ObjectList list) {
  vt::ObjectListIterator li(&list);
  li.first();
  return li.isDone() ? nullptr : li.currentObject();
}

vt::ObjectList everything() { return vt::WorldManager::getInstance().getAllObjects(true); }

// The only object of class T in the world (inactive ones too), or null when
// there is none or more than one.
template <typename T>
T *theOnly() {
  T *found = nullptr;
  vt::ObjectList all = everything();
  vt::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    T *object = dynamic_cast<T *>(li.currentObject());
    if (object == nullptr) continue;
    if (found != nullptr) return nullptr;
    found = object;
  }
  return found;
}

std::string spriteOf(const vt::Object *object) {
  const vt::Sprite *sprite = object->getAnimation().getSprite();
  return sprite != nullptr ? sprite->getLabel() : std::string();
}

TEST_F(GameShell, TitleStartsExactlyOneGameWhateverThePKeyDoes) {
  startEngine();
  GameStart *title = new GameStart();
  EXPECT_EQ(title->getType(), "GameStartr");
  EXPECT_EQ(spriteOf(title), "gamestart");
  EXPECT_EQ(title->getPosition(), vt::Vector(40, 13));  // the middle of the 80 x 26 world
  EXPECT_EQ(title->getLocation(), vt::UNDEFINED_LOCATION);

  vt::EventKeyboard other;
  other.setKey(vt::A);
  other.setKeyboardAction(vt::KEY_PRESSED);
  EXPECT_EQ(title->eventHandler(&other), 1);
  vt::EventStep step;
  EXPECT_EQ(title->eventHandler(&step), 0);
  EXPECT_EQ(countOfType("Hero"), 0);

  // P pressed, held over two frames and released: one game.
  key(vt::P, vt::KEY_PRESSED);
  key(vt::P, vt::KEY_DOWN);
  frame();
  key(vt::P, vt::KEY_DOWN);
  key(vt::P, vt::KEY_RELEASED);
  frame();

  EXPECT_FALSE(title->isActive());
  EXPECT_EQ(theOnly<GameStart>(), title);  // kept, inactive, until the world is reset
  ASSERT_EQ(countOfType("Hero"), 1);
  EXPECT_EQ(countOfType("Reticle"), 1);
  Hero *hero = static_cast<Hero *>(firstOf(ofType("Hero")));
  Room *first = RoomGraph::getInstance().getRoom("00");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(hero->getRoom(), first);
  EXPECT_EQ(hero->getStartRoom(), first);
  int expected_objects = static_cast<int>(first->getWalls().size());
  for (const ItemRecord &record : first->getItems()) expected_objects += record.kind == ITEM_EXIT_DOOR ? 6 : 1;
  EXPECT_EQ(first->getObjects().getCount(), expected_objects);  // an exit door brings its five orb icons
  EXPECT_GT(countOfType("Wall"), 0);

  // Created in this order: hero, the room's objects, "Keys", then "Orbs".
  Points *keys = theOnly<Points>();
  HealthDisplay *orbs = theOnly<HealthDisplay>();
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(orbs, nullptr);
  vt::ObjectList loaded = first->getObjects();
  vt::ObjectListIterator li(&loaded);
  for (li.first(); !li.isDone(); li.next()) {
    EXPECT_LT(hero->getId(), li.currentObject()->getId());
    EXPECT_LT(li.currentObject()->getId(), keys->getId());
  }
  EXPECT_LT(keys->getId(), orbs->getId());
}

TEST_F(GameShell, QOnTheTitleEndsTheLoopWhateverItsAction) {
  startEngine();
  new GameStart();
  for (vt::EventKeyboardAction action : {vt::KEY_PRESSED, vt::KEY_DOWN, vt::KEY_RELEASED}) {
    vt::GameManager::getInstance().setGameOver(false);
    key(vt::Q, action);
    EXPECT_TRUE(vt::GameManager::getInstance().getGameOver()) << action;
  }
  EXPECT_EQ(countOfType("Hero"), 0);
  EXPECT_EQ(everything().getCount(), 1);
}

TEST_F(GameShell, EndScreenLastsOnePassOfItsAnimationThenOnlyANewTitleIsLeft) {
  startEngine();
  new GameStart();
  key(vt::P, vt::KEY_PRESSED);
  frame();
  ASSERT_EQ(countOfType("Hero"), 1);

  GameOver *end = new GameOver();
  EXPECT_EQ(end->getType(), "GameOver");
  EXPECT_EQ(spriteOf(end), "gameover");
  EXPECT_EQ(end->getLocation(), vt::CENTER_CENTER);
  const vt::Sprite *sprite = vt::ResourceManager::getInstance().getSprite("gameover");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(framesUntilTitle(), sprite->getSlowdown() * sprite->getFrameCount());

  vt::ObjectList left = everything();
  ASSERT_EQ(left.getCount(), 1);
  GameStart *title = dynamic_cast<GameStart *>(firstOf(left));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isActive());
  EXPECT_EQ(countOfType("GameStartr"), 1);
}

TEST_F(GameShell, EndScreenWithoutAPassToShowGoesAfterOneStep) {
  struct Case {
    const char *name;
    const char *sprite_file;  // null: no "gameover" sprite at all
  };
  const Case cases[] = {
      {"missing sprite", nullptr},
      {"slowdown 0", "<HEADER>\nframes 2\nwidth 1\nheight 1\nslowdown 0\n</HEADER>\n<BODY>\na\nend\nb\nend\n"
                     "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n"},
      {"one frame, slowdown 1", "<HEADER>\nframes 1\nwidth 1\nheight 1\nslowdown 1\n</HEADER>\n<BODY>\na\nend\n"
                                "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n"},
  };
  for (const Case &c : cases) {
    // Nothing else is loaded: no "win" sound either, and the screen still counts down.
    startEngine(false);
    if (c.sprite_file != nullptr) {
      writeDataFile("short-gameover.txt", c.sprite_file);
      ASSERT_EQ(vt::ResourceManager::getInstance().loadSprite("short-gameover.txt", "gameover"), 0) << c.name;
    }
    new GameOver();
    EXPECT_EQ(framesUntilTitle(), 1) << c.name;
    EXPECT_EQ(countOfType("GameStartr"), 1) << c.name;
    stopEngine();
  }
}

TEST_F(GameShell, EngineStoppedDuringTheEndScreenLeavesNoTitleBehind) {
  // Closing the window while the end screen shows: the world deletes it at
  // shut-down, when there is no world left to reset.
  startEngine(false);
  new GameOver();
  stopEngine();
  startEngine(false);
  EXPECT_EQ(everything().getCount(), 0);
  key(vt::Q, vt::KEY_PRESSED);
  EXPECT_FALSE(vt::GameManager::getInstance().getGameOver()) << "a title of the last run still hears the keys";
}

TEST_F(GameShell, ANewGameStartsFromFreshRoomsAndDisplays) {
  startEngine();
  new GameStart();
  key(vt::P, vt::KEY_PRESSED);
  frame();
  // Use up room 00's key and hold three keys.
  ASSERT_EQ(countOfType("Key"), 1);
  broadcast(EventUnload(firstOf(ofType("Key"))));
  broadcast(vt::EventView("Keys", 3, true));
  broadcast(vt::EventView("Orbs", 5, true));
  frame();
  EXPECT_EQ(shared_key_count, 3);
  EXPECT_EQ(shared_orb_count, 5);
  EXPECT_EQ(countOfType("Key"), 0);
  int old_hero = firstOf(ofType("Hero"))->getId();

  new GameOver();
  ASSERT_GT(framesUntilTitle(), 0);
  ASSERT_EQ(countOfType("GameStartr"), 1);
  key(vt::P, vt::KEY_PRESSED);
  frame();

  ASSERT_EQ(countOfType("Hero"), 1);
  EXPECT_NE(firstOf(ofType("Hero"))->getId(), old_hero);
  EXPECT_EQ(countOfType("Key"), 1);  // room 00 read again from its file
  for (const ItemRecord &record : RoomGraph::getInstance().getRoom("00")->getItems()) EXPECT_TRUE(record.present);
  ASSERT_NE(theOnly<Points>(), nullptr);
  ASSERT_NE(theOnly<HealthDisplay>(), nullptr);
  EXPECT_EQ(theOnly<Points>()->getValue(), 0);
  EXPECT_EQ(theOnly<HealthDisplay>()->getValue(), 0);
  EXPECT_EQ(shared_key_count, 0);
  EXPECT_EQ(shared_orb_count, 0);
  // The vault of the new game shows no orb of the old one.
  int icons = 0;
  vt::ObjectList all = everything();
  vt::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    if (dynamic_cast<OrbIcon *>(li.currentObject()) == nullptr) continue;
    icons++;
    EXPECT_EQ(spriteOf(li.currentObject()), "orbicon");
  }
  EXPECT_EQ(icons, 5);
}

}  // namespace
