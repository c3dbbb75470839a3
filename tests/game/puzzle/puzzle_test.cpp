#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Arrow.h"
#include "Button.h"
#include "Cube.h"
#include "Door.h"
#include "Hero.h"
#include "Points.h"
#include "Room.h"
#include "SharedCounts.h"
#include "game_support.h"

namespace {

using game_test::cell;

class PuzzleTest : public game_test::GameWorld {
 protected:
  // The hero and its loaded room, one frame on.
  Hero *heroInRoom(vt::Vector where, Room *room) {
    Hero *hero = GameWorld::heroInRoom(where, room);
    frame();
    return hero;
  }
  std::vector<Door *> doors() {
    std::vector<Door *> found;
    for (vt::Object *object : objects("Door")) found.push_back(dynamic_cast<Door *>(object));
    return found;
  }
  static int count(const std::vector<std::string> &log, const std::string &line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

TEST_F(PuzzleTest, ButtonOpensItsDoorsUntilFourFramesAfterTheLastContact) {
  // A button with id 0 and two doors of that id, one of another id (-1).
  Room *room = makeRoom({"", "", "", "", "", "", "Ba....Da..Da..Db"});
  heroInRoom(cell(6, 0) + vt::Vector(3, 0), room);
  Button *button = only<Button>("Button");
  std::vector<Door *> all = doors();
  ASSERT_EQ(all.size(), 3u);
  std::vector<vt::Vector> homes;
  for (Door *door : all) homes.push_back(door->getPosition());
  EXPECT_EQ(homes[0], cell(6, 7));  // the door stands on its id letter

  // Nothing on the button: after the load's release, no button event at all.
  newLog();
  frames(10);
  EXPECT_EQ(count(newLog(), "button event"), 0);

  key(vt::A, vt::KEY_DOWN);
  ASSERT_FALSE(button->isPressed());
  frame();
  key(vt::A, vt::KEY_DOWN);  // onto the button
  EXPECT_TRUE(button->isPressed());
  std::vector<std::string> log = newLog();
  EXPECT_EQ(count(log, "correct id!"), 2);
  EXPECT_EQ(count(log, "this id: -1"), 1);
  EXPECT_EQ(count(log, "expected id: 0"), 3);
  EXPECT_EQ(count(log, "value: 1"), 3);
  EXPECT_TRUE(all[0]->isOpen() && all[1]->isOpen());
  EXPECT_FALSE(all[2]->isOpen());
  EXPECT_EQ(all[0]->getPosition(), homes[0] + vt::Vector(0, 100));
  frames(2);  // standing on it: pressed again every step, a further 100 down
  EXPECT_EQ(all[1]->getPosition(), homes[1] + vt::Vector(0, 300));
  EXPECT_EQ(all[2]->getPosition(), homes[2]);

  // Off the button in the next frame's input: the release comes with the
  // fourth step after the last one with contact.
  key(vt::D, vt::KEY_DOWN);
  for (int f = 1; f <= 4; f++) {
    frame();
    if (f < 4) key(vt::D, vt::KEY_DOWN);
    EXPECT_EQ(all[0]->isOpen(), f < 4) << "frame " << f;
    EXPECT_EQ(all[1]->isOpen(), f < 4) << "frame " << f;
  }
  EXPECT_EQ(all[0]->getPosition(), homes[0]);
  EXPECT_EQ(all[1]->getPosition(), homes[1]);
  EXPECT_EQ(spriteOf(button), "button-off");
}

// A released door comes home only once nothing HARD that moves (the hero, a
// cube, a monster) stands where it would close; it waits meanwhile.
TEST_F(PuzzleTest, DoorWaitsForWhatStandsInItsWayHome) {
  struct Case {
    const char *name;
    const char *blocker;  // the type put in the doorway
  };
  const Case cases[] = {{"the hero", "Hero"}, {"a cube", "Cube"}, {"a monster", "Enemy"}};
  for (const Case &c : cases) {
    Room *room = makeRoom({"", "", "", "", "", "XXXXXXXXXXX", "Ba........Da.C...M", "XXXXXXXXXXX"});
    Hero *hero = heroInRoom(cell(6, 0), room);
    Door *door = doors()[0];
    vt::Vector home = cell(6, 11);  // on its id letter
    ASSERT_TRUE(door->isOpen()) << c.name;
    vt::Object *blocker = std::string(c.blocker) == "Hero" ? static_cast<vt::Object *>(hero) : objects(c.blocker)[0];
    if (blocker != hero) hero->setPosition(vt::Vector(40, 20));  // off the button
    else hero->setPosition(home);
    blocker->setPosition(home);
    frames(10);
    EXPECT_TRUE(door->isOpen()) << c.name;
    EXPECT_TRUE(door->isWaiting()) << c.name;
    EXPECT_NE(door->getPosition(), home) << c.name;
    EXPECT_EQ(blocker->getPosition(), home) << c.name;
    blocker->setPosition(home + vt::Vector(4, 0));
    frame();
    EXPECT_FALSE(door->isOpen()) << c.name;
    EXPECT_FALSE(door->isWaiting()) << c.name;
    EXPECT_EQ(door->getPosition(), home) << c.name;
    clearWorld();
  }
}

// Room 20's way back from 21: the inner button, two cells before the door.
// Stepping from it into the doorway and waiting there once shut the hero in.
TEST_F(PuzzleTest, RoomTwentysDoorNeverClosesOnTheHero) {
  Room room("rooms/20.txt");
  Hero *hero = heroInRoom(vt::Vector(10, 12.5f), &room);  // on the button
  frames(2);
  for (int f = 0; f < 4; f++) {
    key(vt::D, vt::KEY_DOWN);
    frame();
  }
  EXPECT_EQ(hero->getPosition(), vt::Vector(14, 12.5f));
  frames(20);
  for (int f = 0; f < 3; f++) {
    key(vt::D, vt::KEY_DOWN);
    frame();
  }
  EXPECT_EQ(hero->getPosition(), vt::Vector(17, 12.5f)) << "the hero walks on out of the doorway";
  frame();
  Door *door = doors()[0];
  EXPECT_FALSE(door->isOpen());
  room.clearObjects();
}

TEST_F(PuzzleTest, CubeOnAButtonHoldsTheDoorOpen) {
  Room *room = makeRoom({"", "", "", "", "", "", "Ba...C..........Da"});
  Hero *hero = heroInRoom(cell(6, 5) + vt::Vector(2, 0), room);
  Door *door = doors()[0];
  Cube *cube = only<Cube>("Cube");
  key(vt::A, vt::KEY_DOWN);
  ASSERT_EQ(hero->getCarriedCube(), cube);
  // Carry it to 4 right of the button and put it down facing left.
  hero->setPosition(cell(6, 0) + vt::Vector(4, 0));
  frame();
  key(vt::A, vt::KEY_DOWN);
  hero->setPosition(cell(6, 0) + vt::Vector(4, 0));
  key(vt::SPACE, vt::KEY_PRESSED);
  EXPECT_EQ(cube->getPosition(), cell(6, 0));
  hero->setPosition(vt::Vector(60, 20));
  for (int f = 0; f < 30; f++) {
    frame();
    ASSERT_TRUE(door->isOpen()) << "frame " << f;
  }
  EXPECT_EQ(spriteOf(only<Button>("Button")), "button-on");
}

TEST_F(PuzzleTest, ArrowLatchesTheButtonAndItsDoorsForGood) {
  Room *room = makeRoom({"", "", "", "", "", "", "Ba....Da..da.X"});
  heroInRoom(vt::Vector(40, 20), room);
  Button *button = only<Button>("Button");
  new Arrow(vt::Vector(-2, 0), button->getPosition() + vt::Vector(4, 0), room);
  for (int f = 0; f < 10 && !button->isLatched(); f++) frame();
  ASSERT_TRUE(button->isLatched());
  frame();
  EXPECT_TRUE(doors().empty());
  EXPECT_TRUE(objects("Arrow").empty());
  EXPECT_EQ(only<Button>("Button"), button);  // buttons stay
  EXPECT_EQ(spriteOf(button), "button-on");
  EXPECT_TRUE(room->getItems()[0].latched);
  EXPECT_FALSE(room->getItems()[1].present);
  EXPECT_FALSE(room->getItems()[2].present);

  // On a later visit: no doors, and the button shows pressed from its first step.
  newLog();
  key(vt::U, vt::KEY_PRESSED);
  std::vector<std::string> log = newLog();
  EXPECT_EQ(count(log, "should load: 0"), 2);
  frame();
  EXPECT_TRUE(doors().empty());
  EXPECT_EQ(spriteOf(only<Button>("Button")), "button-on");
}

TEST_F(PuzzleTest, LockedDoorOpensOnlyWithAKey) {
  Points *keys = new Points();
  Room *room = makeRoom({"", "", "", "", "", "", "L...K"});
  Hero *hero = heroInRoom(cell(6, 0) + vt::Vector(2, 0), room);
  key(vt::A, vt::KEY_DOWN);
  frame();
  EXPECT_EQ(objects("Locked Door").size(), 1u) << "no key: it stays";
  EXPECT_EQ(hero->getPosition(), cell(6, 0) + vt::Vector(2, 0));

  hero->setPosition(cell(6, 4) + vt::Vector(-2, 0));
  frame();
  stopSounds();
  key(vt::D, vt::KEY_DOWN);
  EXPECT_EQ(keys->getValue(), 1);
  EXPECT_TRUE(soundPlaying("keys"));
  frame();
  EXPECT_EQ(shared_key_count, 1);
  EXPECT_TRUE(objects("Key").empty());

  hero->setPosition(cell(6, 0) + vt::Vector(2, 0));
  frame();
  key(vt::A, vt::KEY_DOWN);
  EXPECT_EQ(keys->getValue(), 0);
  frame();
  EXPECT_TRUE(objects("Locked Door").empty());
  EXPECT_EQ(shared_key_count, 0);
  EXPECT_FALSE(room->getItems()[0].present);
}

TEST_F(PuzzleTest, WaterStopsTheHeroAndTheCubeItWouldPutDown) {
  Room *room = makeRoom({"", "", "", "", "", "", "WW.C"});
  Hero *hero = heroInRoom(cell(6, 3) + vt::Vector(2, 0), room);
  key(vt::A, vt::KEY_DOWN);
  Cube *cube = hero->getCarriedCube();
  ASSERT_NE(cube, nullptr);
  hero->setPosition(cell(6, 2) + vt::Vector(1, 0));
  for (int f = 0; f < 3; f++) {
    frame();
    key(vt::A, vt::KEY_DOWN);
  }
  EXPECT_EQ(hero->getPosition(), cell(6, 2)) << "water is HARD";
  key(vt::SPACE, vt::KEY_PRESSED);
  EXPECT_EQ(hero->getCarriedCube(), cube) << "not onto the water";
  EXPECT_EQ(room->getItems()[0].x, cell(6, 3).getX());
}

}  // namespace
