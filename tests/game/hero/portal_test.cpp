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
  // A shot from 3 right of the hero, as fired, flying with that velocity
  // until it is gone (or 40 frames).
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
    vt::Vector hero;  // the shot starts 3 right of it
    vt::Vector velocity;
    int side;  // 0: no portal
    vt::Vector portal;
  };
  const Case cases[] = {
      {"horizontal, from below", WALL_HORIZONTAL, true, vt::Vector(37, 21), vt::Vector(0, -2), PORTAL_BELOW,
       vt::Vector(40, 15)},
      {"horizontal, from above", WALL_HORIZONTAL, true, vt::Vector(37, 3), vt::Vector(0, 2), PORTAL_ABOVE,
       vt::Vector(40, 11)},
      {"vertical, from the right", WALL_VERTICAL, true, vt::Vector(57, 13), vt::Vector(-2, 0), PORTAL_RIGHT,
       vt::Vector(44, 13)},
      {"vertical, from the left", WALL_VERTICAL, true, vt::Vector(17, 13), vt::Vector(2, 0), PORTAL_LEFT,
       vt::Vector(36, 13)},
      {"portal-ready end piece", WALL_OTHER, true, vt::Vector(17, 13), vt::Vector(2, 0), 0, vt::Vector()},
      {"plain horizontal wall", WALL_HORIZONTAL, false, vt::Vector(37, 21), vt::Vector(0, -2), 0, vt::Vector()},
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

TEST_F(PortalTest, ShotsPassOverItemsAndEndAtDoorsAndFizzlers) {
  // Everything but wall pieces, doors and fizzlers lets a shot fly on.
  Room *room = makeRoom({"", "", "", "", "", "", "....W.K.c.Ba.C.M.T.b.....Da", "", "", "..F"});
  Hero *hero = makeHero(vt::Vector(4, 12.7f), room);
  room->load();
  Bullet *bullet = new Bullet(hero, false);
  bullet->setVelocity(vt::Vector(2, 0));
  int frames_flown = 0;
  for (; frames_flown < 40 && !objects("Bullet").empty(); frames_flown++) frame();
  // From x = 7, 2 a step, to the door at x = 56 (2 wide): it meets it at x = 55.
  EXPECT_EQ(frames_flown, 24);
  EXPECT_EQ(hero->getPortal(false), nullptr);
  EXPECT_EQ(objects("Key").size(), 1u);

  hero->setPosition(vt::Vector(0, cell(9, 2).getY()));
  bullet = new Bullet(hero, false);
  bullet->setVelocity(vt::Vector(2, 0));  // from x = 3 into the fizzler at x = 8
  frame();
  EXPECT_EQ(objects("Bullet").size(), 1u);
  frame();
  EXPECT_TRUE(objects("Bullet").empty());
}

TEST_F(PortalTest, NewPortalReplacesTheOldOneOfItsColour) {
  Hero *hero = makeHero(vt::Vector(37, 21));
  makeWall(WALL_HORIZONTAL, true, vt::Vector(40, 13));
  makeWall(WALL_HORIZONTAL, true, vt::Vector(60, 13));
  shoot(hero, true, vt::Vector(0, -2));
  Portal *first_blue = hero->getPortal(true);
  ASSERT_NE(first_blue, nullptr);
  EXPECT_EQ(first_blue->getPartner(), nullptr);
  hero->setPosition(vt::Vector(57, 21));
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
