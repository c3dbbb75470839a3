#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bullet.h"
#include "Hero.h"
#include "Portal.h"
#include "Reticle.h"
#include "Room.h"
#include "Wall.h"
#include "WorldManager.h"
#include "game_support.h"

namespace {

using game_test::cell;

class PortalTest : public game_test::GameWorld {
 protected:
  Wall *makeWall(int kind, bool portalable, vt::Vector where) {
    Wall *wall = new Wall(portalable);
    wall->setType("Wall");
    wall->setPosition(where);
    wall->setSolidness(vt::HARD);
    wall->setKind(kind);
    return wall;
  }
  // A shot from the hero, as fired, flying with that velocity until it is
  // gone (or 40 frames).
  void shoot(Hero *hero, bool blue, vt::Vector velocity) {
    Bullet *bullet = new Bullet(hero, blue);
    bullet->setVelocity(velocity);
    for (int f = 0; f < 40 && !objects("Bullet").empty(); f++) frame();
  }
};

TEST_F(PortalTest, ShotsOpenPortalsOnlyOnPortalReadyWallPieces) {
  const vt::Vector wall_at(40, 13);
  struct Case {
    const char *name;
    int kind;
    bool portalable;
    vt::Vector hero;  // the shot starts there
    vt::Vector velocity;
    int side;  // 0: no portal
    vt::Vector portal;
  };
  const Case cases[] = {
      {"horizontal, from below", WALL_HORIZONTAL, true, vt::Vector(40, 21), vt::Vector(0, -2), PORTAL_BELOW,
       vt::Vector(40, 15)},
      {"horizontal, from above", WALL_HORIZONTAL, true, vt::Vector(40, 3), vt::Vector(0, 2), PORTAL_ABOVE,
       vt::Vector(40, 11)},
      {"vertical, from the right", WALL_VERTICAL, true, vt::Vector(57, 13), vt::Vector(-2, 0), PORTAL_RIGHT,
       vt::Vector(44, 13)},
      {"vertical, from the left", WALL_VERTICAL, true, vt::Vector(17, 13), vt::Vector(2, 0), PORTAL_LEFT,
       vt::Vector(36, 13)},
      {"portal-ready end piece", WALL_OTHER, true, vt::Vector(17, 13), vt::Vector(2, 0), 0, vt::Vector()},
      {"plain horizontal wall", WALL_HORIZONTAL, false, vt::Vector(40, 21), vt::Vector(0, -2), 0, vt::Vector()},
  };
  for (const Case &c : cases) {
    Hero *hero = makeHero(c.hero);
    makeWall(c.kind, c.portalable, wall_at);
    newLog();
    shoot(hero, true, c.velocity);
    EXPECT_TRUE(objects("Bullet").empty()) << c.name;
    std::vector<std::string> log = newLog();
    bool hit_logged = std::find(log.begin(), log.end(), "Hit portal surface!") != log.end();
    EXPECT_EQ(hit_logged, c.portalable) << c.name;
    Portal *portal = hero->getPortal(true);
    if (c.side == 0) {
      EXPECT_EQ(portal, nullptr) << c.name;
      EXPECT_TRUE(objects("Portal").empty()) << c.name;
    } else {
      ASSERT_NE(portal, nullptr) << c.name;
      EXPECT_EQ(portal->getSide(), c.side) << c.name;
      EXPECT_EQ(portal->getPosition(), c.portal) << c.name;
      EXPECT_TRUE(portal->isBlue());
      EXPECT_EQ(portal->getSolidness(), vt::HARD);
      EXPECT_EQ(portal->getAltitude(), 0);
      EXPECT_EQ(spriteOf(portal), "blue-portal");
      EXPECT_TRUE(std::find(log.begin(), log.end(), "making portal") != log.end());
    }
    clearWorld();
  }
}

// A shot stops where the hero would: at doors of every kind, the exit door,
// grass and fizzlers. Water, the floor's pieces, monsters and turrets let it
// fly on.
TEST_F(PortalTest, ShotsFlyOverItemsAndStopAtDoorsGrassAndFizzlers) {
  struct Case {
    const char *name;
    const char *stopper;  // written from column 24 on (x = 52)
    int frames;           // until the shot is gone
  };
  // From x = 4, 2 a step: a 2-wide piece at x = 52 is met at x = 52, the
  // 5-wide exit door (x = 53) at x = 50.
  const Case cases[] = {{"button door", "Da", 24}, {"locked door", "L", 24}, {"locked door, lying", "l", 24},
                        {"grass", "b", 24},       {"fizzler", "F", 24},     {"exit door", "E", 23}};
  for (const Case &c : cases) {
    std::string row = "....W.K.c.Ba.C.M.T......";
    row += c.stopper;
    if (std::string(c.stopper) == "Da") row = row.substr(0, 23) + c.stopper;
    Room *room = makeRoom({"", "", "", "", "", "", row});
    Hero *hero = makeHero(vt::Vector(4, 12.7f), room);
    room->load();
    Bullet *bullet = new Bullet(hero, false);
    EXPECT_EQ(bullet->getPosition(), hero->getPosition()) << "a shot starts at the hero";
    bullet->setVelocity(vt::Vector(2, 0));
    int frames_flown = 0;
    for (; frames_flown < 40 && !objects("Bullet").empty(); frames_flown++) frame();
    EXPECT_EQ(frames_flown, c.frames) << c.name;
    EXPECT_EQ(hero->getPortal(false), nullptr) << c.name;
    EXPECT_EQ(objects("Key").size(), 1u) << c.name;
    clearWorld();
  }
}

// Shots that once opened portals beyond a gate or outside the room, each
// from a player's place in the real rooms: the shot starts at the hero, so
// it meets the door or wall he stands at; no portal opens outside the walls.
TEST_F(PortalTest, NoShotPassesAGateOrOpensAPortalBeyondTheWalls) {
  struct Case {
    const char *name;
    const char *room;
    vt::Vector hero;
    vt::Vector velocity;
  };
  const Case cases[] = {
      // Beside 07's shut vault door, a shot to the right.
      {"07 at the vault door", "rooms/07.txt", vt::Vector(46, 7), vt::Vector(2, 0)},
      // In 03's north opening, a shot along the top wall.
      {"03 in the north opening", "rooms/03.txt", vt::Vector(24, 1), vt::Vector(2, 0)},
      // In 08's east opening, a shot up and a little left.
      {"08 in the east opening", "rooms/08.txt", vt::Vector(76, 12.5f), vt::Vector(-0.39f, -1.96f)},
      // In 06's east opening, a shot up along the right wall's panels.
      {"06 in the east opening", "rooms/06.txt", vt::Vector(76, 16.5f), vt::Vector(-0.5f, -1.936f)},
  };
  for (const Case &c : cases) {
    Room room(c.room);
    Hero *hero = makeHero(c.hero, &room);
    room.load();
    frame();
    Bullet *bullet = new Bullet(hero, true);
    bullet->setVelocity(c.velocity);
    for (int f = 0; f < 40 && !objects("Bullet").empty(); f++) frame();
    Portal *portal = hero->getPortal(true);
    if (portal != nullptr) {
      EXPECT_EQ(sideCrossed(vt::getWorldBox(portal)), NO_SIDE) << c.name;
      EXPECT_LT(portal->getPosition().getX(), 77) << c.name;
    }
    std::string name = c.room;
    if (name == "rooms/07.txt" || name == "rooms/03.txt") {
      EXPECT_EQ(portal, nullptr) << c.name;
    }
    room.clearObjects();
    clearWorld();
  }
}

// Should a portal ever be asked for beyond the walls, it is not made, and a
// portal standing there is never a destination.
TEST_F(PortalTest, NothingOpensOrLandsBeyondTheRoomsWalls) {
  Hero *hero = makeHero(vt::Vector(79, 9));
  makeWall(WALL_VERTICAL, true, vt::Vector(76, 9));
  shoot(hero, true, vt::Vector(-2, 0));  // at the wall's outer face
  EXPECT_EQ(hero->getPortal(true), nullptr);
  EXPECT_TRUE(objects("Portal").empty());
  clearWorld();

  hero = makeHero(vt::Vector(40, 13));
  hero->openPortal(vt::Vector(42, 13), true, PORTAL_BELOW);
  hero->openPortal(vt::Vector(80, 5), false, PORTAL_RIGHT);
  for (int f = 0; f < 3; f++) {
    frame();
    key(vt::D, vt::KEY_DOWN);
  }
  EXPECT_EQ(hero->getPosition(), vt::Vector(40, 13)) << "the blue portal leads nowhere";
  EXPECT_EQ(sideCrossed(vt::getWorldBox(hero)), NO_SIDE);
}

TEST_F(PortalTest, NewPortalReplacesTheOldOneOfItsColour) {
  Hero *hero = makeHero(vt::Vector(40, 21));
  makeWall(WALL_HORIZONTAL, true, vt::Vector(40, 13));
  makeWall(WALL_HORIZONTAL, true, vt::Vector(60, 13));
  shoot(hero, true, vt::Vector(0, -2));
  Portal *first_blue = hero->getPortal(true);
  ASSERT_NE(first_blue, nullptr);
  EXPECT_EQ(first_blue->getPartner(), nullptr);
  hero->setPosition(vt::Vector(60, 21));
  shoot(hero, false, vt::Vector(0, -2));
  Portal *red = hero->getPortal(false);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(spriteOf(red), "red-portal");
  EXPECT_EQ(red->getPartner(), first_blue);
  EXPECT_EQ(first_blue->getPartner(), red);

  stopSounds();
  shoot(hero, true, vt::Vector(0, -2));
  Portal *second_blue = hero->getPortal(true);
  EXPECT_TRUE(soundPlaying("blue-portal-open"));
  ASSERT_NE(second_blue, first_blue);
  EXPECT_EQ(second_blue->getPosition(), vt::Vector(60, 15));
  EXPECT_EQ(red->getPartner(), second_blue);
  EXPECT_EQ(second_blue->getPartner(), red);
  std::vector<vt::Object *> portals = objects("Portal");
  EXPECT_EQ(portals.size(), 2u);
  EXPECT_TRUE(std::find(portals.begin(), portals.end(), first_blue) == portals.end());
}

TEST_F(PortalTest, ReticleFollowsTheMouseButNotClicks) {
  makeHero(vt::Vector(40, 13));
  Reticle *reticle = only<Reticle>("Reticle");
  ASSERT_NE(reticle, nullptr);
  EXPECT_EQ(reticle->getPosition(), vt::Vector(40, 13));
  EXPECT_EQ(reticle->getSolidness(), vt::SPECTRAL);
  EXPECT_EQ(reticle->getAltitude(), 4);
  mouse(vt::MOVED, vt::UNDEFINED_MOUSE_BUTTON, vt::Vector(12, 7));
  EXPECT_EQ(reticle->getPosition(), vt::Vector(12, 7));
  mouse(vt::CLICKED, vt::LEFT, vt::Vector(30, 20));
  mouse(vt::PRESSED, vt::LEFT, vt::Vector(30, 20));
  EXPECT_EQ(reticle->getPosition(), vt::Vector(12, 7));
}

}  // namespace
