/*
 * Plays out encounters between the hero, monsters, turrets, arrows, portals and grass and compares
 * the outcome with worked positions and step counts. Where the exact number of detections matters,
 * a test sends them straight to one object; elsewhere it builds a room from rows of letters, puts
 * a hero in it and steps frames until something happens. In such a row the letter in column c
 * stands at x = 4 + 2c, which is where the distances in the tests come from. The world is shared
 * by the cases of a table, so each case empties it before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Arrow.h"
#include "Button.h"
#include "EventDetect.h"
#include "EventStep.h"
#include "Hero.h"
#include "Monster.h"
#include "ObjectListIterator.h"
#include "Portal.h"
#include "PowerUp.h"
#include "Room.h"
#include "Turret.h"
#include "WorldManager.h"
#include "game_support.h"

namespace {

using game_test::cell;

// Direct delivery in detect() and the searches by type and by address are shared here, so that the
// tests can follow objects that are replaced or deleted along the way.
class EnemyTest : public game_test::GameWorld {
 protected:
  // Calls the listener's handler directly, without stepping the world: nothing moves in between,
  // and the listener gets exactly the given number of detections. The hero may be a plain object,
  // as just its position matters to these tests.
  static void detect(vt::Object *listener, vt::Object *hero, int times = 1) {
    EventDetect event(hero);
    for (int i = 0; i < times; i++) listener->eventHandler(&event);
  }
  // Grass is found under the type "Enemy" too, so the type alone does not pick out a monster; the
  // cast passes over the rest. Null if there is no monster.
  Monster *firstMonster() const {
    for (vt::Object *object : objects("Enemy"))
      if (Monster *monster = dynamic_cast<Monster *>(object)) return monster;
    return nullptr;
  }
  // Compares addresses and does not look inside the object, so a test may ask about one that has
  // already been deleted.
  static bool listed(Room *room, vt::Object *object) {
    vt::ObjectList list = room->getObjects();
    vt::ObjectListIterator li(&list);
    for (li.first(); !li.isDone(); li.next())
      if (li.currentObject() == object) return true;
    return false;
  }
};

TEST_F(EnemyTest, MonsterChargesOnlyWhenTheHeroIsInItsBand) {
  // The monster's place truncates to (40, 13).
  struct Case {
    vt::Vector hero;
    vt::Vector velocity;
  };
  // Whole cells are compared, after truncation. In line by row means y from 12 up to but not
  // including 15: 14.9 becomes 14, one row off, and charges, while 15 is two off and 11.9 becomes
  // 11, also two off. By column the reach is two: 42.9 becomes 42 and charges, 43 does not, and 38
  // does. The last case shares the monster's cell, which gives no direction and so no charge.
  const Case cases[] = {
      {vt::Vector(60, 13), vt::Vector(1.5f, 0)},   {vt::Vector(60, 14.9f), vt::Vector(1.5f, 0)},
      {vt::Vector(60, 15), vt::Vector(0, 0)},      {vt::Vector(20, 12), vt::Vector(-1.5f, 0)},
      {vt::Vector(20, 11.9f), vt::Vector(0, 0)},   {vt::Vector(42.9f, 20), vt::Vector(0, 0.75f)},
      {vt::Vector(43, 20), vt::Vector(0, 0)},      {vt::Vector(38, 5), vt::Vector(0, -0.75f)},
      {vt::Vector(40.9f, 13.9f), vt::Vector(0, 0)},
  };
  for (const Case &c : cases) {
    vt::Object *target = new vt::Object();  // stands in for the hero
    target->setPosition(c.hero);
    // Each case needs a new monster, because the countdown before a charge belongs to the monster
    // and would otherwise be used up already.
    Monster *monster = new Monster(vt::Vector(40.7f, 13.9f), vt::Vector(0, 0), 0, nullptr);
    EXPECT_FALSE(monster->isCharging());
    detect(monster, target, 20);  // the first 20 only count down
    EXPECT_EQ(monster->getVelocity(), vt::Vector(0, 0));
    detect(monster, target);
    EXPECT_EQ(monster->getVelocity(), c.velocity) << c.hero.getX() << "," << c.hero.getY();
    EXPECT_EQ(monster->isCharging(), c.velocity != vt::Vector(0, 0));
    clearWorld();
  }
}

// Monsters and turrets look at whoever the latest detection names: an
// object detected earlier and deleted since is never read again.
TEST_F(EnemyTest, MonstersAndTurretsForgetADeletedDetectedObject) {
  vt::Object *decoy = new vt::Object();  // out of line with both
  decoy->setPosition(vt::Vector(10, 3));
  vt::Object *hero = new vt::Object();  // made first, so it cannot take the decoy's place in memory
  hero->setPosition(vt::Vector(60, 13));
  Monster *monster = new Monster(vt::Vector(40.7f, 13.9f), vt::Vector(0, 0), 0, nullptr);
  Turret *turret = new Turret(vt::Vector(40, 13), nullptr);
  // The 21st detection is the first that looks for a target, so the monster has really judged the
  // decoy. Finding it out of line does not restart the countdown: the single detection of the hero
  // further down is enough to set off the charge.
  detect(monster, decoy, 21);
  detect(turret, decoy);
  EXPECT_FALSE(monster->isCharging());
  EXPECT_TRUE(objects("Arrow").empty());

  // Marking does not delete at once; the frame after it does. From then on the decoy pointer must
  // not be followed.
  vt::WorldManager::getInstance().markForDelete(decoy);
  frame();
  detect(monster, hero);
  detect(turret, hero);
  EXPECT_EQ(monster->getVelocity(), vt::Vector(1.5f, 0));
  EXPECT_EQ(objects("Arrow").size(), 1u);
}

TEST_F(EnemyTest, ChargeRunsOverButtonsAndFizzlersAndStopsAtTheRest) {
  struct Case {
    const char *obstacle;
    bool stops;
  };
  const Case cases[] = {{"X", true},  {"W", true},  {"C", true},  {"Da", true}, {"K", true},
                        {"b", true},  {"Ba", false}, {"F", false}, {"f", false}};
  for (const Case &c : cases) {
    // Monster in column 0, the obstacle in column 6 (x = 16), a wall in
    // column 30 (x = 64) and the hero beyond it, in the monster's row.
    std::string row = std::string("M.....") + c.obstacle;
    // Pads to 30 characters whether the obstacle took one letter or two, so the wall added next
    // lands in column 30 each time.
    row.resize(30, '.');
    row += "X";
    Room *room = makeRoom({"", "", "", "", "", "", row});
    heroInRoom(vt::Vector(70, cell(6, 0).getY()), room);
    Monster *monster = firstMonster();
    ASSERT_NE(monster, nullptr);
    Button *button = objects("Button").empty() ? nullptr : only<Button>("Button");
    bool pressed = false;
    // 80 frames cover the longest run: 20 steps of waiting, then about 58 columns from x = 4 to
    // the wall at 1.5 a step, some 39 steps more.
    for (int f = 0; f < 80; f++) {
      frame();
      // Remembered over the whole run, since the monster may have left the button by the time the
      // frames are over.
      if (button != nullptr) pressed = pressed || button->isPressed();
    }
    EXPECT_FALSE(monster->isCharging()) << c.obstacle;
    EXPECT_EQ(monster->getVelocity(), vt::Vector(0, 0)) << c.obstacle;
    float x = monster->getPosition().getX();
    // A stopped monster must be short of x = 17, at the obstacle in column 6; one that runs on
    // must have passed x = 16 and been held by the wall at 64.
    if (c.stops) {
      EXPECT_LT(x, 17) << c.obstacle;
    } else {
      EXPECT_GT(x, 16) << c.obstacle;
      EXPECT_LT(x, 64) << c.obstacle;
    }
    // With no button in the row both sides are false, so one check serves both kinds of case.
    EXPECT_EQ(pressed, button != nullptr) << c.obstacle;
    clearWorld();
  }
}

TEST_F(EnemyTest, SwordStopsAChargeAndTheMonsterWaitsTwentySteps) {
  Room *room = makeRoom({"", "", "", "", "", "", "M"});
  Hero *hero = heroInRoom(vt::Vector(30, cell(6, 0).getY()), room);
  // The sword is taken by walking down into it, two rows below. That takes the hero off the
  // monster's row, so he is put back before the wait for the charge.
  new PowerUp(vt::Vector(30, cell(6, 0).getY() + 2), 0, POWERUP_SWORD);
  frame();
  key(vt::S, vt::KEY_DOWN);
  ASSERT_TRUE(hero->hasSword());
  hero->setPosition(vt::Vector(30, cell(6, 0).getY()));
  Monster *monster = only<Monster>("Enemy");
  // The limit of 30 leaves room for the 20 steps of waiting and ends the loop if the charge does
  // not come.
  for (int f = 0; f < 30 && !monster->isCharging(); f++) frame();
  ASSERT_TRUE(monster->isCharging());
  key(vt::A, vt::KEY_DOWN);
  key(vt::SPACE, vt::KEY_PRESSED);  // a stroke from x = 22 to 28 across its path
  int steps = 0;
  // From x = 4 to the stroke at x = 22 is 18 columns, 12 steps at 1.5 each, so a charge still
  // running after 20 was not stopped.
  while (monster->isCharging() && steps < 20) {
    frame();
    steps++;
  }
  EXPECT_FALSE(monster->isCharging());
  EXPECT_LT(monster->getPosition().getX(), 22);
  EXPECT_EQ(objects("Enemy").size(), 1u) << "never destroyed";
  // In line all along, it charges again at the 21st step.
  frames(20);
  EXPECT_FALSE(monster->isCharging());
  frame();
  EXPECT_TRUE(monster->isCharging());
}

TEST_F(EnemyTest, MonsterLeavesThroughThePartnerPortal) {
  struct Case {
    int side;
    vt::Vector offset;
    vt::Vector velocity;
  };
  // The offset is where the monster appears, measured from the exit portal: three rows away above
  // or below, five columns away left or right. It then moves on in the same direction, slower up
  // and down than sideways. The value 0 stands for a portal without a partner.
  const Case cases[] = {{PORTAL_BELOW, vt::Vector(0, 3), vt::Vector(0, 0.75f)},
                        {PORTAL_ABOVE, vt::Vector(0, -3), vt::Vector(0, -0.75f)},
                        {PORTAL_LEFT, vt::Vector(-5, 0), vt::Vector(-1.5f, 0)},
                        {PORTAL_RIGHT, vt::Vector(5, 0), vt::Vector(1.5f, 0)},
                        {0, vt::Vector(), vt::Vector()}};  // no partner
  for (const Case &c : cases) {
    Room *room = makeRoom({"", "", "", "", "", "", "M"});
    Hero *hero = heroInRoom(vt::Vector(70, cell(6, 0).getY()), room);
    Monster *monster = only<Monster>("Enemy");
    hero->openPortal(vt::Vector(20, cell(6, 0).getY()), true, PORTAL_RIGHT);
    Portal *exit = c.side == 0 ? nullptr : hero->openPortal(vt::Vector(50, 5), false, c.side);
    // Ends in the very frame the first monster is gone or another has taken its place, so that the
    // new one is still at its starting point for the position check. About 31 frames are needed:
    // 20 of waiting and 11 to cover the 16 columns to the portal.
    for (int f = 0; f < 40 && !objects("Enemy").empty() && objects("Enemy")[0] == monster; f++) frame();
    std::vector<vt::Object *> monsters = objects("Enemy");
    EXPECT_FALSE(listed(room, monster));
    if (c.side == 0) {
      EXPECT_TRUE(monsters.empty()) << "vanished";
    } else {
      ASSERT_EQ(monsters.size(), 1u) << c.side;
      Monster *emerged = dynamic_cast<Monster *>(monsters[0]);
      ASSERT_NE(emerged, nullptr);
      EXPECT_EQ(emerged->getVelocity(), c.velocity) << c.side;
      // It comes out moving but not charging. Velocity and the charging flag are separate, so
      // neither can be worked out from the other.
      EXPECT_FALSE(emerged->isCharging());
      EXPECT_EQ(emerged->getIndex(), 0);
      EXPECT_EQ(emerged->getPosition(), exit->getPosition() + c.offset) << c.side;
      EXPECT_EQ(exit->getSolidness(), vt::SOFT);
      EXPECT_TRUE(listed(room, emerged));
      frame();
      // One frame later it has gone one velocity further: below the exit, 3 rows and then 0.75.
      EXPECT_EQ(emerged->getPosition(), exit->getPosition() + c.offset + c.velocity) << c.side;
    }
    clearWorld();
  }
}

// A monster waiting against a portal touches it in every report of the step it
// starts charging (the portal's own step, the monster's step, its move): it
// still goes through once, and no copies come out of the partner.
TEST_F(EnemyTest, MonsterWaitingAgainstAPortalGoesThroughOnce) {
  Room *room = makeRoom({});
  float row = cell(6, 0).getY();
  Hero *hero = heroInRoom(vt::Vector(70, row), room);
  hero->openPortal(vt::Vector(20, row), true, PORTAL_RIGHT);
  hero->openPortal(vt::Vector(50, 5), false, PORTAL_BELOW);
  // Made by hand, as no letter column gives x = 19, right beside the portal at 20. It therefore
  // has to be added to the room's list here too.
  Monster *monster = new Monster(vt::Vector(19, row), vt::Vector(0, 0), 0, room);
  room->addObject(monster);
  for (int f = 0; f < 40 && !objects("Enemy").empty() && objects("Enemy")[0] == monster; f++) frame();
  // Further frames give surplus copies, if there were any, time to come out before the count.
  for (int f = 0; f < 3; f++) frame();
  EXPECT_EQ(objects("Enemy").size(), 1u);
}

TEST_F(EnemyTest, TurretShootsWhenTheHeroIsRoughlyInLine) {
  // The turret's place truncates to (40, 13).
  struct Case {
    vt::Vector hero;
    vt::Vector velocity;  // (0, 0): no shot
    const char *sprite;
  };
  // The band is not the same on both sides. To the right a hero three rows lower (y = 16) is shot
  // at and four (17) is not; to the left one row lower (14) is the limit, while upwards three (10)
  // still counts and four (9) does not. That is why (37, 15), two rows lower and three columns to
  // the left, draws a shot down and not left. By column 44.9 becomes 44, four off, and is in line;
  // 45 is not.
  const Case cases[] = {
      {vt::Vector(60, 16), vt::Vector(2, 0), "arrow-r"},   {vt::Vector(60, 15), vt::Vector(2, 0), "arrow-r"},
      {vt::Vector(60, 17), vt::Vector(0, 0), ""},          {vt::Vector(20, 14), vt::Vector(-2, 0), "arrow-l"},
      {vt::Vector(20, 15), vt::Vector(0, 0), ""},          {vt::Vector(37, 15), vt::Vector(0, 1), "arrow-d"},
      {vt::Vector(20, 10), vt::Vector(-2, 0), "arrow-l"},  {vt::Vector(20, 9), vt::Vector(0, 0), ""},
      {vt::Vector(44.9f, 3), vt::Vector(0, -1), "arrow-u"}, {vt::Vector(45, 3), vt::Vector(0, 0), ""},
  };
  for (const Case &c : cases) {
    Room *room = makeRoom({});
    vt::Object *target = new vt::Object();  // stands in for the hero
    target->setPosition(c.hero);
    Turret *turret = new Turret(vt::Vector(40.5f, 13.5f), room);
    // Throws away what was logged so far, so that the next call returns just the lines of this
    // detection.
    newLog();
    detect(turret, target);
    std::vector<std::string> log = newLog();
    // Expected in the cases without a shot as well: the line says that the turret looked, not that
    // it fired.
    EXPECT_TRUE(std::find(log.begin(), log.end(), "in detect for turret") != log.end());
    std::vector<vt::Object *> arrows = objects("Arrow");
    if (c.velocity == vt::Vector(0, 0)) {
      EXPECT_TRUE(arrows.empty()) << c.hero.getX() << "," << c.hero.getY();
    } else {
      ASSERT_EQ(arrows.size(), 1u) << c.hero.getX() << "," << c.hero.getY();
      // The arrow starts one velocity away from the turret, untruncated: (40.5, 13.5) and (2, 0)
      // give (42.5, 13.5).
      EXPECT_EQ(arrows[0]->getPosition(), turret->getPosition() + c.velocity);
      EXPECT_EQ(spriteOf(arrows[0]), c.sprite);
      EXPECT_TRUE(listed(room, arrows[0]));
    }
    clearWorld();
  }
}

TEST_F(EnemyTest, TurretReloadsForFortyFiveSteps) {
  Room *room = makeRoom({"", "", "", "", "", "", "T"});
  heroInRoom(vt::Vector(70, cell(6, 0).getY()), room);
  std::vector<int> shots;
  for (int f = 0; f < 100; f++) {
    newLog();
    frame();
    std::vector<std::string> log = newLog();
    // The line is logged when the turret is ready to look again. With the hero standing in its row
    // that is also when it shoots, and arrows still in flight cannot upset the count.
    if (std::find(log.begin(), log.end(), "in detect for turret") != log.end()) shots.push_back(f);
  }
  EXPECT_EQ(shots, (std::vector<int>{0, 45, 90}));
}

TEST_F(EnemyTest, ArrowsFlyAtTheirOwnSpeeds) {
  struct Case {
    vt::Vector velocity;
    const char *sprite;
    vt::Vector per_step;
  };
  // The velocity handed to the constructor picks the direction and sprite but is not the distance
  // per step: 2 gives 0.5, and the same 1 gives 0.125 down but 0.25 up.
  const Case cases[] = {{vt::Vector(2, 0), "arrow-r", vt::Vector(0.5f, 0)},
                        {vt::Vector(-2, 0), "arrow-l", vt::Vector(-0.5f, 0)},
                        {vt::Vector(0, 1), "arrow-d", vt::Vector(0, 0.125f)},
                        {vt::Vector(0, -1), "arrow-u", vt::Vector(0, -0.25f)}};
  Room *room = makeRoom({});
  for (const Case &c : cases) {
    // Silences the previous case's arrow, so the sound checked below comes from this one.
    stopSounds();
    Arrow *arrow = new Arrow(c.velocity, vt::Vector(40, 13), room);
    EXPECT_TRUE(soundPlaying("arrow-shoot"));
    EXPECT_EQ(arrow->getType(), "Arrow");
    EXPECT_EQ(arrow->getSolidness(), vt::SOFT);
    EXPECT_EQ(spriteOf(arrow), c.sprite);
    EXPECT_TRUE(listed(room, arrow));
    frame();
    EXPECT_EQ(arrow->getPosition(), vt::Vector(40, 13) + c.per_step) << c.sprite;
    clearWorld();
    // This room serves all four cases, unlike those made anew for each case, so its list is
    // emptied along with the world.
    room->clearObjects();
  }
}

TEST_F(EnemyTest, ArrowPassesHeroWaterFizzlersAndArrowsButNotWalls) {
  // In the arrow's way lie water at x = 12, a fizzler at 16, the hero at 26, a resting arrow at 30
  // and the wall at 36.
  Room *room = makeRoom({"", "", "", "", "", "", "....W.F.........X"});
  float y = cell(6, 0).getY();
  heroInRoom(vt::Vector(26, y), room);
  // Zero velocity keeps this arrow in place as an obstacle; it must still be there at the end.
  Arrow *resting = new Arrow(vt::Vector(0, 0), vt::Vector(30, y), room);
  Arrow *arrow = new Arrow(vt::Vector(2, 0), vt::Vector(6, y), room);
  int steps = 0;
  while (listed(room, arrow) && steps < 100) {
    frame();
    steps++;
  }
  // From x = 6, half a column a step: 2 wide, it meets the wall at x = 36
  // (from 35 on) at x = 34.
  EXPECT_EQ(steps, 56);
  EXPECT_EQ(objects("Arrow"), std::vector<vt::Object *>{resting});
}

// A new game rebuilds the rooms; an arrow shot in the frame the old game was
// cleared outlives the clearing. It must leave play with its room, not fly on
// into the new game and reach the deleted room when it hits something.
TEST_F(EnemyTest, AnArrowOutlivingItsRoomLeavesPlayWithIt) {
  Room *room = makeRoom({"", "", "", "", "", "", "....X"});
  float y = cell(6, 0).getY();
  new Arrow(vt::Vector(2, 0), vt::Vector(6, y), room);
  frame();
  // The room is gone after this while its arrow is still in the world, so the room pointer must
  // not be used below.
  m_rooms.clear();
  // The wall at x = 12 would be met at x = 10, eight half-column steps from 6, so 20 frames go
  // well past it.
  frames(20);  // long enough to have reached the wall
  EXPECT_TRUE(objects("Arrow").empty());
}

TEST_F(EnemyTest, ArrowLeavesThroughThePartnerPortal) {
  struct Case {
    int side;
    vt::Vector offset;
    vt::Vector velocity;
    const char *sprite;
  };
  // These velocities are distances per step, not constructor values. An arrow leaving downwards is
  // 3 rows below the exit at first and 3.125 after one more frame.
  const Case cases[] = {{PORTAL_BELOW, vt::Vector(0, 3), vt::Vector(0, 0.125f), "arrow-d"},
                        {PORTAL_ABOVE, vt::Vector(0, -3), vt::Vector(0, -0.25f), "arrow-u"},
                        {PORTAL_LEFT, vt::Vector(-5, 0), vt::Vector(-0.5f, 0), "arrow-l"},
                        {PORTAL_RIGHT, vt::Vector(5, 0), vt::Vector(0.5f, 0), "arrow-r"}};
  for (const Case &c : cases) {
    Room *room = makeRoom({});
    Hero *hero = makeHero(vt::Vector(70, 20), room);
    hero->openPortal(vt::Vector(20, 13), false, PORTAL_LEFT);
    Portal *exit = hero->openPortal(vt::Vector(50, 6), true, c.side);
    Arrow *arrow = new Arrow(vt::Vector(2, 0), vt::Vector(18, 13), room);
    newLog();
    frame();  // touches the portal at 18.5
    std::vector<std::string> log = newLog();
    EXPECT_TRUE(std::find(log.begin(), log.end(), "arrow using portal") != log.end());
    EXPECT_TRUE(std::find(log.begin(), log.end(), "red") != log.end());
    EXPECT_FALSE(listed(room, arrow));
    std::vector<vt::Object *> arrows = objects("Arrow");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(spriteOf(arrows[0]), c.sprite);
    EXPECT_EQ(exit->getSolidness(), vt::SOFT);
    frame();
    EXPECT_EQ(arrows[0]->getPosition(), exit->getPosition() + c.offset + c.velocity);
    clearWorld();
  }
}

// The same for an arrow shot from against a portal: one arrow comes out.
TEST_F(EnemyTest, ArrowStartingAgainstAPortalGoesThroughOnce) {
  Room *room = makeRoom({});
  Hero *hero = makeHero(vt::Vector(70, 20), room);
  hero->openPortal(vt::Vector(20, 13), false, PORTAL_LEFT);
  hero->openPortal(vt::Vector(50, 6), true, PORTAL_BELOW);
  new Arrow(vt::Vector(2, 0), vt::Vector(18.5f, 13), room);  // its box ends where the portal's begins
  frame();
  // The second frame is where another arrow would show if the first passage were counted twice.
  frame();
  EXPECT_EQ(objects("Arrow").size(), 1u);
}

TEST_F(EnemyTest, SwordCutsGrassForGood) {
  Room *room = makeRoom({"", "", "", "", "", "", "..b"});
  Hero *hero = heroInRoom(cell(6, 2) + vt::Vector(4, 0), room);
  new PowerUp(hero->getPosition() + vt::Vector(0, 2), 5, POWERUP_SWORD);
  frame();
  key(vt::S, vt::KEY_DOWN);
  ASSERT_TRUE(hero->hasSword());
  frame();
  // Two columns from the grass he is right against it. The key press that follows cannot move him
  // but turns him to face it, so that the stroke lands there.
  hero->setPosition(cell(6, 2) + vt::Vector(2, 0));
  key(vt::A, vt::KEY_DOWN);  // pressed against the grass: blocked
  EXPECT_EQ(hero->getPosition(), cell(6, 2) + vt::Vector(2, 0));
  stopSounds();
  key(vt::SPACE, vt::KEY_PRESSED);
  frame();
  EXPECT_TRUE(soundPlaying("breakable"));
  EXPECT_TRUE(objects("Enemy").empty());
  // The room's own record of the grass must change too, not just the object in the world. The
  // grass is this room's one item, hence index 0.
  EXPECT_FALSE(room->getItems()[0].present);
  key(vt::U, vt::KEY_PRESSED);
  frame();
  EXPECT_TRUE(objects("Enemy").empty());
}

}  // namespace
