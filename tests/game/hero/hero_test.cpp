#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cube.h"
#include "EventDeath.h"
#include "GameManager.h"
#include "Hero.h"
#include "Item.h"
#include "Portal.h"
#include "PowerUp.h"
#include "Room.h"
#include "Wall.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "game_support.h"

namespace {

using game_test::cell;

bool has(const std::vector<std::string> &log, const std::string &line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class HeroTest : public game_test::GameWorld {
 protected:
  // A hero that has touched the portal-gun power-up lying right of it.
  Hero *heroWithGun(vt::Vector where) {
    Hero *hero = makeHero(where);
    new PowerUp(where + vt::Vector(2, 0), 0, POWERUP_PORTAL_GUN);
    frame();
    key(vt::D, vt::KEY_DOWN);
    frame();
    EXPECT_TRUE(hero->hasPortalGun());
    return hero;
  }
};

TEST_F(HeroTest, MovesAtMostOncePerFrame) {
  struct Case {
    const char *name;
    std::vector<std::pair<vt::KeyboardKey, vt::EventKeyboardAction>> events;
    vt::Vector moved;
    int facing;
  };
  const Case cases[] = {
      {"W then D", {{vt::W, vt::KEY_DOWN}, {vt::D, vt::KEY_DOWN}}, vt::Vector(0, -0.5f), FACING_RIGHT},
      {"D then W", {{vt::D, vt::KEY_DOWN}, {vt::W, vt::KEY_DOWN}}, vt::Vector(1, 0), FACING_UP},
      {"A", {{vt::A, vt::KEY_DOWN}}, vt::Vector(-1, 0), FACING_LEFT},
      {"S", {{vt::S, vt::KEY_DOWN}}, vt::Vector(0, 0.5f), FACING_DOWN},
      // Presses and releases do not use the frame's move up; a held key does.
      {"SPACE pressed before W held", {{vt::SPACE, vt::KEY_PRESSED}, {vt::W, vt::KEY_DOWN}}, vt::Vector(0, -0.5f),
       FACING_UP},
      {"SPACE held before W", {{vt::SPACE, vt::KEY_DOWN}, {vt::W, vt::KEY_DOWN}}, vt::Vector(0, 0), FACING_UP},
      {"W tapped within the frame",
       {{vt::W, vt::KEY_PRESSED}, {vt::W, vt::KEY_RELEASED}, {vt::W, vt::KEY_DOWN}},
       vt::Vector(0, -0.5f),
       FACING_UP},
      {"W pressed, not held", {{vt::W, vt::KEY_PRESSED}}, vt::Vector(0, 0), FACING_UP},
  };
  for (const Case &c : cases) {
    Hero *hero = makeHero(vt::Vector(40, 13));
    frame();  // the move countdown starts at 1
    for (int f = 0; f < 3; f++) {
      vt::Vector before = hero->getPosition();
      for (const auto &e : c.events) key(e.first, e.second);
      frame();
      EXPECT_EQ(hero->getPosition(), before + c.moved) << c.name << " frame " << f;
    }
    EXPECT_EQ(hero->getFacing(), c.facing) << c.name;
    clearWorld();
  }
}

TEST_F(HeroTest, FiresOnlyWithTheGunAndNotWithinFiveSteps) {
  makeHero(vt::Vector(40, 13));
  frames(6);
  mouse(vt::CLICKED, vt::LEFT, vt::Vector(40, 3));
  EXPECT_TRUE(objects("Bullet").empty()) << "no gun";
  clearWorld();

  heroWithGun(vt::Vector(20, 13));  // two frames in: the countdown is still 3
  mouse(vt::CLICKED, vt::LEFT, vt::Vector(20, 3));
  EXPECT_TRUE(objects("Bullet").empty()) << "fire countdown at start";
  frames(3);
  stopSounds();
  mouse(vt::CLICKED, vt::RIGHT, vt::Vector(30, 13));
  mouse(vt::CLICKED, vt::LEFT, vt::Vector(30, 13));  // same frame: refused
  ASSERT_EQ(objects("Bullet").size(), 1u);
  vt::Object *bullet = objects("Bullet")[0];
  EXPECT_EQ(spriteOf(bullet), "red-bullet");
  EXPECT_EQ(bullet->getPosition(), vt::Vector(20, 13));  // from the hero itself
  EXPECT_EQ(bullet->getVelocity(), vt::Vector(2, 0));
  EXPECT_EQ(bullet->getSolidness(), vt::SOFT);
  EXPECT_TRUE(soundPlaying("blue-portal-shoot"));

  for (int f = 1; f <= 5; f++) {
    frame();
    mouse(vt::CLICKED, vt::LEFT, vt::Vector(20, 3));
    EXPECT_EQ(objects("Bullet").size(), f < 5 ? 1u : 2u) << "frame " << f;
  }
  EXPECT_EQ(spriteOf(objects("Bullet")[1]), "bullet");
  EXPECT_EQ(objects("Bullet")[1]->getVelocity(), vt::Vector(0, -2));
}

TEST_F(HeroTest, PortalWithoutPartnerStillStartsTheCountdown) {
  Hero *hero = makeHero(vt::Vector(40, 13));
  Portal *blue = hero->openPortal(vt::Vector(42, 13), true, PORTAL_BELOW);
  frame();
  newLog();
  key(vt::D, vt::KEY_DOWN);  // blocked by the HARD portal, which it enters
  EXPECT_EQ(hero->getPosition(), vt::Vector(40, 13));
  std::vector<std::string> log = newLog();
  EXPECT_TRUE(has(log, "hitting portal"));
  EXPECT_TRUE(has(log, "using portal"));
  EXPECT_FALSE(has(log, "blue"));

  // The red portal arrives, but the countdown of that useless entry runs on.
  Portal *red = hero->openPortal(vt::Vector(20, 13), false, PORTAL_RIGHT);
  EXPECT_EQ(blue->getPartner(), red);
  int frames_until_used = 0;
  for (; frames_until_used < 30 && hero->getPosition() == vt::Vector(40, 13); frames_until_used++) {
    frame();
    key(vt::D, vt::KEY_DOWN);
  }
  EXPECT_EQ(frames_until_used, 15);
  EXPECT_EQ(hero->getPosition(), red->getPosition());
  EXPECT_EQ(red->getSolidness(), vt::SOFT);
  EXPECT_TRUE(has(newLog(), "blue"));
  // Once the countdown has run out, both portals are HARD again. (Stepping
  // off first: a hero standing on a HARD portal would enter it again.)
  hero->setPosition(vt::Vector(30, 20));
  frames(15);
  EXPECT_EQ(red->getSolidness(), vt::SOFT);
  frame();
  EXPECT_EQ(red->getSolidness(), vt::HARD);
  EXPECT_EQ(blue->getSolidness(), vt::HARD);
}

TEST_F(HeroTest, PortalOnWaterIsNoDestination) {
  Hero *hero = makeHero(vt::Vector(40, 13));
  Wall *water = new Wall(false);
  water->setType("Wall");
  water->setPosition(vt::Vector(20, 13));
  water->setSolidness(vt::HARD);
  water->setKind(WALL_WATER);
  hero->openPortal(vt::Vector(42, 13), true, PORTAL_BELOW);
  Portal *red = hero->openPortal(vt::Vector(20, 13), false, PORTAL_RIGHT);
  frame();
  EXPECT_FALSE(red->isUsable());
  key(vt::D, vt::KEY_DOWN);
  EXPECT_EQ(hero->getPosition(), vt::Vector(40, 13));
}

// A cube lying on the other portal (shots pass over cubes) would take the
// hero inside it: the hero stays, until the cube is gone.
TEST_F(HeroTest, PortalWithSomethingHardOnItsPartnerIsNoDestination) {
  Hero *hero = makeHero(vt::Vector(40, 13));
  hero->openPortal(vt::Vector(42, 13), true, PORTAL_BELOW);
  Portal *red = hero->openPortal(vt::Vector(20, 13), false, PORTAL_RIGHT);
  Cube *cube = new Cube(vt::Vector(20.5f, 13), 0);
  frame();
  newLog();
  key(vt::D, vt::KEY_DOWN);
  EXPECT_EQ(hero->getPosition(), vt::Vector(40, 13));
  EXPECT_FALSE(has(newLog(), "blue"));
  vt::WorldManager::getInstance().markForDelete(cube);
  for (int f = 0; f < 20 && hero->getPosition() == vt::Vector(40, 13); f++) {
    frame();
    key(vt::D, vt::KEY_DOWN);
  }
  EXPECT_EQ(hero->getPosition(), red->getPosition());
}

TEST_F(HeroTest, FizzlerTakesThePortalsAway) {
  Hero *hero = makeHero(vt::Vector(40, 13));
  Wall *fizzler = new Wall(false);
  fizzler->setType("Wall");
  fizzler->setPosition(vt::Vector(42, 13));
  fizzler->setSolidness(vt::HARD);
  fizzler->setKind(WALL_FIZZLER);
  frame();
  newLog();
  key(vt::D, vt::KEY_DOWN);  // SOFT: the hero walks in
  EXPECT_EQ(hero->getPosition(), vt::Vector(41, 13));
  EXPECT_EQ(newLog(), std::vector<std::string>{"Hitting fizzler wall"});

  hero->openPortal(vt::Vector(10, 3), true, PORTAL_BELOW);
  hero->openPortal(vt::Vector(70, 3), false, PORTAL_BELOW);
  frame();  // the hero's own step re-tests its place: still on the fizzler
  EXPECT_EQ(hero->getPortal(true), nullptr);
  EXPECT_EQ(hero->getPortal(false), nullptr);
  EXPECT_TRUE(objects("Portal").empty());
}

TEST_F(HeroTest, CarriesCubesAndPutsThemDownByFacing) {
  Room *room = makeRoom({"", "", "", "", "", "", "C"});
  room->load();
  vt::Vector cube_at = cell(6, 0);  // (4, 12.7)
  Hero *hero = makeHero(cube_at + vt::Vector(2, 0), room);
  Cube *cube = only<Cube>("Cube");
  frame();
  key(vt::A, vt::KEY_DOWN);  // blocked by the cube, which the hero picks up
  EXPECT_EQ(hero->getCarriedCube(), cube);
  EXPECT_EQ(cube->getSolidness(), vt::SPECTRAL);
  EXPECT_EQ(cube->getAltitude(), 2);
  frame();
  EXPECT_EQ(cube->getPosition(), hero->getPosition() + vt::Vector(0, -1));

  struct Drop {
    vt::KeyboardKey turn;
    vt::Vector offset;
  };
  const Drop drops[] = {{vt::W, vt::Vector(0, -2.5f)},
                        {vt::S, vt::Vector(0, 2.5f)},
                        {vt::D, vt::Vector(4, 0)},
                        {vt::A, vt::Vector(-4, 0)}};
  for (const Drop &d : drops) {
    frame();
    key(d.turn, vt::KEY_DOWN);
    key(vt::SPACE, vt::KEY_PRESSED);
    EXPECT_EQ(hero->getCarriedCube(), nullptr);
    EXPECT_EQ(cube->getPosition(), hero->getPosition() + d.offset);
    EXPECT_EQ(cube->getSolidness(), vt::HARD);
    const ItemRecord &record = room->getItems()[0];
    EXPECT_EQ(vt::Vector(record.x, record.y), cube->getPosition());
    // Pick it up again by walking into it.
    hero->setPosition(cube->getPosition() + vt::Vector(2, 0));
    frame();
    key(vt::A, vt::KEY_DOWN);
    ASSERT_EQ(hero->getCarriedCube(), cube);
  }
}

// A cube goes down only where its box is free of anything HARD and within
// the walls; elsewhere the hero keeps carrying it and its record stays.
TEST_F(HeroTest, CubeIsPutDownOnlyWhereItLiesFree) {
  struct Case {
    const char *name;
    std::string row6;     // the cube to pick up lies in row 2, column 8
    vt::Vector hero_at;   // then the hero, facing left, stands here
    bool put_down;
  };
  const vt::Vector beside_column_10 = cell(6, 10) + vt::Vector(4, 0);
  const Case cases[] = {
      {"free floor", "", beside_column_10, true},
      {"a button", "..........Ba", beside_column_10, true},
      {"a wall", "..........X", beside_column_10, false},
      {"a door", ".........Da", beside_column_10, false},
      {"a locked door", "..........L", beside_column_10, false},
      {"another cube", "..........C", beside_column_10, false},
      {"water", "..........W", beside_column_10, false},
      {"a monster", "..........M", beside_column_10, false},
      {"the wall's edge, at 2 beside", "..........X", beside_column_10 + vt::Vector(2, 0), false},
      {"just clear of the wall", "..........X", beside_column_10 + vt::Vector(3, 0), true},
      {"beyond the walls", "", cell(6, 0), false},
  };
  for (const Case &c : cases) {
    Room *room = makeRoom({"", "", "........C", "", "", "", c.row6});
    Hero *hero = heroInRoom(cell(2, 9), room);
    frame();
    key(vt::A, vt::KEY_DOWN);  // picks up the cube left of it
    Cube *cube = hero->getCarriedCube();
    ASSERT_NE(cube, nullptr) << c.name;
    hero->setPosition(c.hero_at);
    frame();
    stopSounds();
    key(vt::SPACE, vt::KEY_PRESSED);
    EXPECT_EQ(soundPlaying("blocked"), !c.put_down) << c.name;
    const ItemRecord &record = room->getItems()[0];
    if (c.put_down) {
      EXPECT_EQ(hero->getCarriedCube(), nullptr) << c.name;
      EXPECT_EQ(cube->getPosition(), c.hero_at + vt::Vector(-4, 0)) << c.name;
      EXPECT_EQ(vt::Vector(record.x, record.y), cube->getPosition()) << c.name;
    } else {
      EXPECT_EQ(hero->getCarriedCube(), cube) << c.name;
      EXPECT_EQ(cube->getSolidness(), vt::SPECTRAL) << c.name;
      EXPECT_EQ(vt::Vector(record.x, record.y), cell(2, 8)) << c.name << ": the record stays";
      frame();
      EXPECT_EQ(cube->getPosition(), hero->getPosition() + vt::Vector(0, -1)) << c.name << ": still carried";
    }
    clearWorld();
  }
}

// The room 10 softlock, in the room as it was: its only cube, put down
// facing the vault wall from just below it, went into the wall for good. Now
// the hero keeps it and can put it down elsewhere.
TEST_F(HeroTest, TheCubeOfRoomTenStaysOutOfTheVaultWall) {
  Room *room = makeRoom({
      "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
      "X...................X.........X.....X",
      "X...................X....c....X.....X",
      "X...................X.........X.....X",
      "X...................XXXXdaXXXXX.....X",
      "X...................................X",
      "X...................................X",
      "X...................................X",
      "X...................................X",
      "X...Ba..........................C...X",
      "X...................................X",
      "X...................................X",
      "XXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXXXXXXX",
  });
  Hero *hero = heroInRoom(vt::Vector(40, 13), room);
  Cube *cube = only<Cube>("Cube");
  ASSERT_NE(cube, nullptr);
  int index = cube->getIndex();
  vt::Vector file_place(room->getItems()[index].x, room->getItems()[index].y);
  hero->setPosition(cube->getPosition() + vt::Vector(-2, 0));
  frame();
  key(vt::D, vt::KEY_DOWN);
  ASSERT_EQ(hero->getCarriedCube(), cube);
  hero->setPosition(vt::Vector(46, 11));
  frame();
  key(vt::W, vt::KEY_DOWN);
  ASSERT_EQ(hero->getPosition(), vt::Vector(46, 10.5f));
  key(vt::SPACE, vt::KEY_PRESSED);
  EXPECT_EQ(hero->getCarriedCube(), cube);
  EXPECT_EQ(vt::Vector(room->getItems()[index].x, room->getItems()[index].y), file_place);
  frame();
  key(vt::S, vt::KEY_DOWN);
  key(vt::SPACE, vt::KEY_PRESSED);
  EXPECT_EQ(hero->getCarriedCube(), nullptr);
  EXPECT_EQ(cube->getPosition(), vt::Vector(46, 13.5f));
  EXPECT_EQ(vt::Vector(room->getItems()[index].x, room->getItems()[index].y), vt::Vector(46, 13.5f));
}

TEST_F(HeroTest, CubeCarriedOutOfARoomStaysWhereItWasPutDown) {
  Room *west = makeRoom({"", "", "", "", "", "", "..C"});
  Room *east = makeRoom({});
  west->setEast(east);
  east->setWest(west);
  west->load();
  Cube *cube = only<Cube>("Cube");
  Hero *hero = makeHero(cube->getPosition() + vt::Vector(2, 0), west);
  frame();
  key(vt::A, vt::KEY_DOWN);
  ASSERT_EQ(hero->getCarriedCube(), cube);
  key(vt::SPACE, vt::KEY_PRESSED);  // facing left: 4 to the left
  vt::Vector put = hero->getPosition() + vt::Vector(-4, 0);
  hero->setPosition(put + vt::Vector(2, 0));
  frame();
  key(vt::A, vt::KEY_DOWN);
  ASSERT_EQ(hero->getCarriedCube(), cube);

  hero->setPosition(vt::Vector(76, 12.7f));
  for (int f = 0; f < 5 && hero->getRoom() == west; f++) {
    frame();
    key(vt::D, vt::KEY_DOWN);
  }
  ASSERT_EQ(hero->getRoom(), east);
  EXPECT_EQ(hero->getCarriedCube(), nullptr);
  EXPECT_EQ(hero->getPosition(), vt::Vector(4, 12.7f));
  frame();
  EXPECT_TRUE(objects("Cube").empty());

  for (int f = 0; f < 5 && hero->getRoom() == east; f++) {
    frame();
    key(vt::A, vt::KEY_DOWN);
  }
  ASSERT_EQ(hero->getRoom(), west);
  EXPECT_EQ(hero->getPosition(), vt::Vector(76, 12.7f));
  frame();
  EXPECT_EQ(only<Cube>("Cube")->getPosition(), put);
}

TEST_F(HeroTest, TheLeftRoomsObjectsDoNothingInTheNextRoom) {
  // The old room's key lies exactly where the hero arrives in the room to the
  // north, which keeps a key of its own as item 0.
  Room *south = makeRoom({"", "", "", "", "", "", "", "", "", "", "", "..........K"});
  Room *north = makeRoom({"", "", "", "", "...K"});
  south->setNorth(north);
  north->setSouth(south);
  south->load();
  Hero *hero = makeHero(vt::Vector(cell(11, 10).getX(), 0.2f), south);
  for (int f = 0; f < 5 && hero->getRoom() == south; f++) {
    frame();
    key(vt::W, vt::KEY_DOWN);
  }
  ASSERT_EQ(hero->getRoom(), north);
  frames(3);
  EXPECT_FALSE(soundPlaying("keys"));
  EXPECT_TRUE(north->getItems()[0].present);
  EXPECT_TRUE(south->getItems()[0].present);
  EXPECT_EQ(objects("Key").size(), 1u);
}

// With a cube in hand, a second lies in the way like any HARD piece: the
// hero never carries two, and SPACE puts down the one he carries.
TEST_F(HeroTest, CarriesOneCubeAtMost) {
  Room *room = makeRoom({"", "", "", "", "", "", "C.....C"});
  room->load();
  std::vector<vt::Object *> cubes = objects("Cube");
  ASSERT_EQ(cubes.size(), 2u);
  Cube *first = dynamic_cast<Cube *>(cubes[0]);
  Cube *second = dynamic_cast<Cube *>(cubes[1]);
  Hero *hero = makeHero(first->getPosition() + vt::Vector(2, 0), room);
  frame();
  key(vt::A, vt::KEY_DOWN);
  ASSERT_EQ(hero->getCarriedCube(), first);
  hero->setPosition(second->getPosition() + vt::Vector(-3, 0));
  for (int f = 0; f < 3; f++) {
    frame();
    key(vt::D, vt::KEY_DOWN);
  }
  EXPECT_EQ(hero->getCarriedCube(), first);
  EXPECT_EQ(hero->getPosition(), second->getPosition() + vt::Vector(-2, 0)) << "the second cube stops him";
  EXPECT_EQ(second->getSolidness(), vt::HARD);
  EXPECT_EQ(second->getCarrier(), nullptr);
  key(vt::S, vt::KEY_DOWN);
  frame();
  key(vt::SPACE, vt::KEY_PRESSED);
  EXPECT_EQ(hero->getCarriedCube(), nullptr);
  EXPECT_EQ(first->getCarrier(), nullptr);
  EXPECT_EQ(first->getSolidness(), vt::HARD);
  EXPECT_EQ(first->getPosition(), hero->getPosition() + vt::Vector(0, 2.5f));
  frame();
  EXPECT_EQ(first->getPosition(), hero->getPosition() + vt::Vector(0, 2.5f)) << "nothing follows the hero";
}

// The hero's box never reaches past the outer edges of a room's walls (x 3
// to 77, y 0 to 25.4): crossing one takes it to the neighbour on that side, or
// is refused where there is none. The rooms here have no walls at all, so
// only that rule holds the hero.
TEST_F(HeroTest, TheRoomsEdgeLeadsToTheNeighbourOrNowhere) {
  struct Case {
    const char *name;
    vt::KeyboardKey key;
    RoomSide side;
    vt::Vector last_inside;  // where the hero stops without a neighbour
    vt::Vector arrival;      // where it arrives in the neighbour
  };
  const Case cases[] = {
      {"north", vt::W, NORTH_SIDE, vt::Vector(40, 0.5f), vt::Vector(40, 22)},
      {"south", vt::S, SOUTH_SIDE, vt::Vector(40, 24.5f), vt::Vector(40, 2)},
      {"west", vt::A, WEST_SIDE, vt::Vector(4, 13), vt::Vector(76, 13)},
      {"east", vt::D, EAST_SIDE, vt::Vector(76, 13), vt::Vector(4, 13)},
  };
  for (const Case &c : cases) {
    for (bool with_neighbour : {false, true}) {
      Room *room = makeRoom({});
      Room *next = makeRoom({});
      if (with_neighbour) {
        if (c.side == NORTH_SIDE) room->setNorth(next);
        if (c.side == SOUTH_SIDE) room->setSouth(next);
        if (c.side == WEST_SIDE) room->setWest(next);
        if (c.side == EAST_SIDE) room->setEast(next);
      }
      Hero *hero = heroInRoom(vt::Vector(40, 13), room);
      for (int f = 0; f < 80 && hero->getRoom() == room; f++) {
        frame();
        key(c.key, vt::KEY_DOWN);
        EXPECT_EQ(sideCrossed(vt::getWorldBox(hero)), NO_SIDE) << c.name << " frame " << f;
      }
      if (with_neighbour) {
        EXPECT_EQ(hero->getRoom(), next) << c.name;
        EXPECT_EQ(hero->getPosition(), c.arrival) << c.name;
      } else {
        EXPECT_EQ(hero->getRoom(), room) << c.name;
        EXPECT_EQ(hero->getPosition(), c.last_inside) << c.name;
      }
      clearWorld();
    }
  }
}

TEST_F(HeroTest, ReturnKeyReloadsTheStartRoomWithItsRecords) {
  Room *start = new Room("rooms/00.txt");
  m_rooms.emplace_back(start);
  start->load();
  Hero *hero = makeHero(vt::Vector(40, 13), start);
  vt::Object *key_object = only<vt::Object>("Key");
  ASSERT_NE(key_object, nullptr);
  int key_index = dynamic_cast<Item *>(key_object)->getIndex();
  hero->setPosition(key_object->getPosition() + vt::Vector(-2, 0));
  frame();
  key(vt::D, vt::KEY_DOWN);  // takes the key
  frame();
  EXPECT_TRUE(objects("Key").empty());
  hero->openPortal(vt::Vector(20, 20), true, PORTAL_BELOW);
  hero->openPortal(vt::Vector(60, 20), false, PORTAL_BELOW);
  size_t walls = objects("Wall").size();
  newLog();

  press(vt::U);  // pressed and released: the room is reloaded twice
  std::vector<std::string> log = newLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "should load: 0"), 2);
  EXPECT_EQ(hero->getPosition(), vt::Vector(10, 26 * 0.5f + 2));
  EXPECT_EQ(hero->getRoom(), start);
  EXPECT_EQ(hero->getPortal(true), nullptr);
  EXPECT_EQ(hero->getPortal(false), nullptr);
  frame();
  EXPECT_TRUE(objects("Key").empty());
  EXPECT_TRUE(objects("Portal").empty());
  EXPECT_EQ(objects("Wall").size(), walls);
  EXPECT_FALSE(start->getItems()[key_index].present);
}

TEST_F(HeroTest, AfterDeathInputIsIgnoredAndTheHeroFloatsUp) {
  Room *room = makeRoom({});
  room->load();
  Hero *hero = heroWithGun(vt::Vector(40, 13));
  hero->setRoom(room);
  frames(6);
  broadcast(EventDeath());
  EXPECT_TRUE(hero->isDead());
  vt::Vector at = hero->getPosition();
  const vt::KeyboardKey keys[] = {vt::W, vt::A, vt::S, vt::D, vt::SPACE, vt::ESCAPE, vt::U};
  for (vt::KeyboardKey k : keys) {
    key(k, vt::KEY_PRESSED);
    key(k, vt::KEY_DOWN);
  }
  mouse(vt::CLICKED, vt::LEFT, vt::Vector(40, 3));
  EXPECT_EQ(hero->getPosition(), at);
  EXPECT_TRUE(objects("Bullet").empty());
  EXPECT_FALSE(vt::GameManager::getInstance().getGameOver());
  frame();
  EXPECT_EQ(hero->getPosition(), at + vt::Vector(0, -0.5f));
}

}  // namespace
