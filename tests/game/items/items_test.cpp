/*
 * Plays out what happens when the hero touches items: a chest, the exit door, power-ups, and the
 * sword he strikes with. A test builds a small room or loads the start room, sets the hero close
 * to an item, sends key events and runs a counted number of frames. Displays, hero flags and
 * sounds answer within the key event, while the shared orb count and the removal of objects are
 * checked after a further frame. The room's item records are checked as well, since they carry a
 * pick-up over to a later load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventDeath.h"
#include "EventView.h"
#include "ExitDoor.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "Item.h"
#include "Points.h"
#include "PowerUp.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "Sword.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "game_support.h"

namespace {

using game_test::cell;

class ItemsTest : public game_test::GameWorld {
 protected:
  // The two displays, as the game start makes them, holding `orbs` orbs.
  void displays(int orbs) {
    m_keys = new Points();
    m_orbs = new HealthDisplay();
    // With false the number replaces the value held; the exit door test passes true to add to it.
    broadcast(vt::EventView("Orbs", orbs, false));
    // The shared orb count follows the display one step later, so without this frame a room loaded
    // next would still see the old count.
    frame();
  }
  // The object of that type standing at the position, or null.
  vt::Object *at(const std::string &type, vt::Vector where) {
    // The match is on exact coordinates, and the first object found wins.
    for (vt::Object *object : objects(type))
      if (object->getPosition() == where) return object;
    return nullptr;
  }
  Points *m_keys = nullptr;
  HealthDisplay *m_orbs = nullptr;
};

TEST_F(ItemsTest, ChestGivesOneOrbPublishedFromTheNextStep) {
  displays(0);
  Room *room = makeRoom({"", "", "", "", "", "", ".c"});
  room->load();
  // Two units left of the chest is one D press short of contact, so the pick-up happens inside the
  // key event below.
  Hero *hero = makeHero(cell(6, 1) + vt::Vector(-2, 0), room);
  frame();
  stopSounds();
  key(vt::D, vt::KEY_DOWN);
  EXPECT_EQ(m_orbs->getValue(), 1);
  // The display already holds 1, but the shared count gets it in the next step, so code that reads
  // the count sees the orb one frame late.
  EXPECT_EQ(shared_orb_count, 0);
  EXPECT_TRUE(soundPlaying("equip-orb"));
  frame();
  EXPECT_EQ(shared_orb_count, 1);
  EXPECT_TRUE(objects("Chest").empty());
  // The record outlives the chest object, and the reload below leaves out an item marked as not
  // present.
  EXPECT_FALSE(room->getItems()[0].present);

  // Gone for good: the room comes back without it.
  hero->setPosition(vt::Vector(40, 20));
  // U loads the hero's room again.
  press(vt::U);
  frame();
  EXPECT_TRUE(objects("Chest").empty());
  EXPECT_EQ(m_orbs->getValue(), 1);
}

TEST_F(ItemsTest, ExitDoorIconsShowTheOrbsHeldWhenLoaded) {
  for (int orbs = 0; orbs <= 5; orbs++) {
    // Set directly and before load(), because no display is in the world and the icons get their
    // sprites while the room loads.
    shared_orb_count = orbs;
    Room *room = makeRoom({"", "", "", "", "", "", "...E"});
    room->load();
    vt::Vector door = only<ExitDoor>("Exit Door")->getPosition();
    // Column 3 lies at 2 * 3 + 4 = 10, and the exit door stands one unit right of its cell, at 11.
    EXPECT_EQ(door, vt::Vector(11, cell(6, 0).getY()));
    for (int i = 0; i < 5; i++) {
      // The icons stand at offsets -6, -3, 0, 3 and 6 from the door. They share one type, so the
      // place tells them apart; with 2 orbs, icons 0 and 1 are the collected ones.
      vt::Object *icon = at("(Undefined)", door + vt::Vector(3.0f * i - 6, 0));
      ASSERT_NE(icon, nullptr) << "orbs " << orbs << " icon " << i;
      EXPECT_EQ(spriteOf(icon), i < orbs ? "orbicon-collected" : "orbicon") << "orbs " << orbs << " icon " << i;
      EXPECT_EQ(icon->getSolidness(), vt::HARD);
    }
    // The door and its five icons are the room's objects.
    EXPECT_EQ(room->getObjects().getCount(), 6);
    // Takes this round's door away, so that the next round finds a single one.
    clearWorld();
  }
}

TEST_F(ItemsTest, ExitDoorOpensOnlyWithFiveOrbs) {
  Room *room = makeRoom({"", "", "", "", "", "", "...E"});
  displays(4);
  room->load();
  ExitDoor *door = only<ExitDoor>("Exit Door");
  Hero *hero = makeHero(door->getPosition() + vt::Vector(0, 2.5f), room);
  frame();
  key(vt::W, vt::KEY_DOWN);
  frame();
  EXPECT_FALSE(door->isOpening());
  EXPECT_FALSE(hero->isDead());
  EXPECT_EQ(hero->getPosition(), door->getPosition() + vt::Vector(0, 2.5f));  // HARD: it blocks

  // True adds to the value held, 4 + 1 = 5, and the frame after it publishes the 5 before the hero
  // tries the door again.
  broadcast(vt::EventView("Orbs", 1, true));
  frame();
  // Drops the lines logged so far, so the counts at the end cover this opening alone.
  newLog();
  key(vt::W, vt::KEY_DOWN);
  EXPECT_TRUE(door->isOpening());
  EXPECT_TRUE(hero->isDead());
  // The ending: the "Keys" display leaves at once, the icons after 5 steps,
  // the door after 110, when the end screen comes.
  frame();
  std::vector<vt::Object *> displays_left = objects("ViewObject");
  EXPECT_EQ(displays_left, std::vector<vt::Object *>{m_orbs});
  EXPECT_EQ(m_orbs->getValue(), 5);
  EXPECT_EQ(objects("(Undefined)").size(), 5u);
  frames(4);
  EXPECT_TRUE(objects("(Undefined)").empty());
  EXPECT_EQ(spriteOf(door), "animated-exitdoor");
  EXPECT_FALSE(room->getObjects().isEmpty());
  // 1 + 4 + 104 = 109 steps since the touch, the last at which the door still stands; the single
  // frame below is the 110th.
  frames(104);
  EXPECT_EQ(only<ExitDoor>("Exit Door"), door);
  EXPECT_TRUE(objects("GameOver").empty());
  frame();
  EXPECT_TRUE(objects("Exit Door").empty());
  EXPECT_EQ(objects("GameOver").size(), 1u);
  EXPECT_FALSE(room->getItems()[0].present);
  std::vector<std::string> log = newLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Starting exit door animation 0"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Starting exit door animation 109"), 1);
  // The lines are numbered from 0, so 110 steps log 0 to 109, and a line for 110 would mean one
  // step too many.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Starting exit door animation 110"), 0);
}

TEST_F(ItemsTest, GameIsWonWhicheverSideTheDoorIsTouchedFrom) {
  // The start room's exit door, touched with five orbs: the won hero floats
  // up, and must stay in the room until the end screen comes, or the door
  // goes with the room. The door stands in a walled chamber whose only gap is
  // below it; the chamber's top wall stops the floating hero.
  struct Approach {
    const char *name;
    vt::Vector from;  // offset from the door
    vt::KeyboardKey walk;
    // Whether the walk reaches the door, and so also whether the end screen is expected.
    bool touches;
  };
  // The first approach is the counter-check: 40 presses would carry the hero past the 15 units to
  // the door if the wall did not hold him.
  const Approach approaches[] = {{"outside the chamber, against its wall", vt::Vector(-15, 0), vt::D, false},
                                 {"inside the chamber, left", vt::Vector(-5, -1.5f), vt::D, true},
                                 {"inside the chamber, right", vt::Vector(5, 1.5f), vt::A, true},
                                 {"below, through the chamber's gap", vt::Vector(-1, 4), vt::W, true}};
  for (const Approach &a : approaches) {
    Room *start = RoomGraph::getInstance().build("rooms/");
    start->load();
    displays(5);
    ExitDoor *door = only<ExitDoor>("Exit Door");
    ASSERT_NE(door, nullptr);
    Hero *hero = makeHero(door->getPosition() + a.from, start);
    // A won hero counts as dead, which ends the walk at the touch; the bound of 40 ends the
    // approach that gets nowhere.
    for (int f = 0; f < 40 && !hero->isDead(); f++) {
      frame();
      key(a.walk, vt::KEY_DOWN);
    }
    ASSERT_EQ(hero->isDead(), a.touches) << a.name;
    bool ended = false;
    // The end screen comes 110 steps after the touch, so 250 leaves room to spare, and the blocked
    // approach must go through all 250 without it.
    for (int f = 0; f < 250 && !ended; f++) {
      frame();
      ended = !objects("GameOver").empty();
      ASSERT_EQ(hero->getRoom(), start) << a.name << " step " << f;
    }
    EXPECT_EQ(ended, a.touches) << a.name;
    clearWorld();
  }
}

TEST_F(ItemsTest, PowerUpsGrantTheirPowerAndOnlyTheSwordSounds) {
  Room *room = makeRoom({"", "", "", "", "", "", "G.....S"});
  room->load();
  // The objects come in the order of the row, G (the portal gun) and then S (the sword), as do
  // records 0 and 1 at the end.
  std::vector<vt::Object *> power_ups = objects("PowerUp");
  ASSERT_EQ(power_ups.size(), 2u);
  Hero *hero = makeHero(power_ups[0]->getPosition() + vt::Vector(0, -2), room);
  frame();
  stopSounds();
  key(vt::S, vt::KEY_DOWN);
  EXPECT_TRUE(hero->hasPortalGun());
  EXPECT_FALSE(hero->hasSword());
  for (const char *label : game_test::SOUND_LABELS) EXPECT_FALSE(soundPlaying(label)) << label;

  hero->setPosition(power_ups[1]->getPosition() + vt::Vector(0, -2));
  frame();
  key(vt::S, vt::KEY_DOWN);
  EXPECT_TRUE(hero->hasSword());
  EXPECT_TRUE(soundPlaying("equip-sword"));
  frame();
  EXPECT_TRUE(objects("PowerUp").empty());
  EXPECT_FALSE(room->getItems()[0].present);
  EXPECT_FALSE(room->getItems()[1].present);
}

TEST_F(ItemsTest, SwordStrokeStandsBesideTheHeroForFifteenSteps) {
  struct Stroke {
    vt::KeyboardKey turn;
    const char *sprite;
    vt::Vector offset;
  };
  const Stroke strokes[] = {{vt::A, "sword-l", vt::Vector(-4, 0)},
                            {vt::D, "sword-r", vt::Vector(4, 0)},
                            {vt::W, "sword-u", vt::Vector(0, -2)},
                            {vt::S, "sword-d", vt::Vector(0, 2)}};
  Hero *hero = makeHero(vt::Vector(40, 13));
  // Two units below the hero, so one S press picks the sword up; a hero without it could not
  // strike.
  new PowerUp(vt::Vector(40, 15), 0, POWERUP_SWORD);
  frame();
  key(vt::S, vt::KEY_DOWN);
  ASSERT_TRUE(hero->hasSword());
  for (const Stroke &s : strokes) {
    hero->setPosition(vt::Vector(40, 13));
    // 16 frames pass between two strokes, the 15 at the end of a round and this one, and the
    // countdown must be over by then or the next SPACE would be refused.
    frame();
    key(s.turn, vt::KEY_DOWN);
    // Read after the turn, because the turning key can also move the hero, and the offset counts
    // from where he strikes.
    vt::Vector from = hero->getPosition();
    stopSounds();
    key(vt::SPACE, vt::KEY_PRESSED);
    vt::Object *sword = only<vt::Object>("Sword");
    ASSERT_NE(sword, nullptr) << s.sprite;
    EXPECT_EQ(spriteOf(sword), s.sprite);
    EXPECT_EQ(sword->getPosition(), from + s.offset) << s.sprite;
    EXPECT_EQ(sword->getSolidness(), vt::HARD);
    EXPECT_TRUE(soundPlaying("sword-slash"));
    key(vt::SPACE, vt::KEY_PRESSED);  // within the stroke's countdown: refused
    EXPECT_EQ(objects("Sword").size(), 1u);
    hero->setPosition(vt::Vector(20, 20));  // the stroke does not follow
    // The sword still stands after 14 frames and is gone after the 15th, so the two checks fix its
    // lifetime from both sides.
    frames(14);
    EXPECT_EQ(sword->getPosition(), from + s.offset) << s.sprite;
    frame();
    EXPECT_TRUE(objects("Sword").empty()) << s.sprite;
  }
}

}  // namespace
