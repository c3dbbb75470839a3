// Long random play on the real game and data, headless and seeded: every
// frame injects input the way the input manager hands it out, now and then
// sends the hero to a neighbouring room or next to an item, and then checks
// that nothing the game still points at has left the world. Run under
// AddressSanitizer it also shows use-after-free and leaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Cube.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventView.h"
#include "GameStart.h"
#include "Hero.h"
#include "InputManager.h"
#include "ObjectListIterator.h"
#include "Portal.h"
#include "PowerUp.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "shell_support.h"
#include "test_support.h"

namespace {

using ObjectSet = std::set<const vt::Object *>;

ObjectSet worldObjects() {
  ObjectSet live;
  vt::ObjectList all = vt::WorldManager::getInstance().getAllObjects(true);
  vt::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) live.insert(li.currentObject());
  return live;
}

std::vector<vt::Object *> toVector(vt::ObjectList list) {
  std::vector<vt::Object *> objects;
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) objects.push_back(li.currentObject());
  return objects;
}

// The keys a player uses in a game. Escape (quit) and Q are left out: they
// would end the run, not exercise it.
// The real rooms keep portal walls away from turrets and monsters, so arrows
// and monsters never meet a portal there. This room, walled with portal
// surfaces and linked to itself on every side, packs in every kind of item.
const char *const ARENA[] = {
    "...................................", "....T..........M.............T.....",
    ".....................C.............", "...Ba....da........K......l.......",
    "........M........................M.", "..........T.......c.......b........",
    "....FF..........WW.................", "....M...........T..........C.......",
    "..............................T....", "..S.....G..........................",
    "......T.............M..............",
};

std::string arenaText() {
  std::string text(ROOM_COLUMNS, 'P');
  text += "\n";
  for (const char *row : ARENA) text += std::string("P") + row + "P\n";
  return text + std::string(ROOM_COLUMNS, 'P') + "\n";
}

const vt::KeyboardKey PLAY_KEYS[] = {vt::W, vt::A, vt::S, vt::D, vt::SPACE, vt::U, vt::P};

class Soak : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    GameShellTest::SetUp();
    startEngine();
  }

  void seed(unsigned value) {
    m_seed = value;
    m_random.seed(value);
  }

  // The title, then P: the game as a player starts it.
  void startGame() {
    new GameStart();
    key(vt::P, vt::KEY_PRESSED);
    key(vt::P, vt::KEY_RELEASED);
    frame();
  }

  Hero *hero() const {
    std::vector<vt::Object *> heroes = toVector(ofType("Hero"));
    return heroes.size() == 1 ? static_cast<Hero *>(heroes[0]) : nullptr;
  }

  // A power-up laid where the hero stands: the hero takes it at its next
  // step, as when walking into one.
  void givePowers() {
    for (int variant : {POWERUP_PORTAL_GUN, POWERUP_SWORD}) {
      new PowerUp(hero()->getPosition(), -1, variant);
      frame();
    }
  }

  // Makes the arena the hero's home and sends it there.
  void enterArena() {
    vt_test::writeFile(m_dir + "/arena.txt", arenaText());
    m_arena = std::make_unique<Room>(m_dir + "/arena.txt");
    m_arena->setNorth(m_arena.get());
    m_arena->setSouth(m_arena.get());
    m_arena->setWest(m_arena.get());
    m_arena->setEast(m_arena.get());
    hero()->setStartRoom(m_arena.get());
    key(vt::U, vt::KEY_PRESSED);
    key(vt::U, vt::KEY_RELEASED);
    frame();
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  vt::Vector anywhere() {
    vt::Box world = vt::WorldManager::getInstance().getBoundary();
    return vt::Vector(static_cast<float>(below(static_cast<int>(world.getHorizontal()))),
                      static_cast<float>(below(static_cast<int>(world.getVertical()))));
  }

  void mouse(vt::EventMouseAction action, vt::MouseButton button, vt::Vector where) {
    vt::EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(where);
    vt::InputManager::getInstance().onEvent(&event);
  }

  // One frame's input in the input manager's order: presses, releases, clicks
  // and moves first, then a KEY_DOWN for every key still held.
  void randomInput() {
    for (vt::KeyboardKey k : PLAY_KEYS) {
      // U sends the hero home on every event, held or not: kept rare.
      double press = k == vt::U ? 0.004 : k == vt::P ? 0.01 : 0.08;
      if (m_held.count(k) == 0 && chance(press)) {
        key(k, vt::KEY_PRESSED);
        m_held.insert(k);
      } else if (m_held.count(k) != 0 && chance(k == vt::U ? 0.7 : 0.15)) {
        key(k, vt::KEY_RELEASED);
        m_held.erase(k);
      }
    }
    if (chance(0.3)) mouse(vt::MOVED, vt::UNDEFINED_MOUSE_BUTTON, anywhere());
    if (chance(0.05)) mouse(vt::CLICKED, vt::LEFT, anywhere());
    if (chance(0.05)) mouse(vt::CLICKED, vt::RIGHT, anywhere());
    for (vt::KeyboardKey k : m_held) key(k, vt::KEY_DOWN);
  }

  // The hero beyond the world's edge on a side that has a neighbour, told
  // so as the world tells it when it walks out.
  void leaveRoom(Hero *h) {
    Room *room = h->getRoom();
    if (room == nullptr) return;
    vt::Box world = vt::WorldManager::getInstance().getBoundary();
    float x = h->getPosition().getX();
    float y = h->getPosition().getY();
    std::vector<vt::Vector> ways;
    if (room->getNorth() != nullptr) ways.emplace_back(x, -1.0f);
    if (room->getSouth() != nullptr) ways.emplace_back(x, world.getVertical() + 1);
    if (room->getWest() != nullptr) ways.emplace_back(-1.0f, y);
    if (room->getEast() != nullptr) ways.emplace_back(world.getHorizontal() + 1, y);
    if (ways.empty()) return;
    h->setPosition(ways[below(static_cast<int>(ways.size()))]);
    vt::EventOut out;
    h->eventHandler(&out);
  }

  // The hero set down on an item of its room, which it meets at its next step.
  void visitItem(Hero *h) {
    std::vector<ItemRecord> present;
    for (const ItemRecord &record : h->getRoom()->getItems())
      if (record.present) present.push_back(record);
    if (present.empty()) return;
    const ItemRecord &item = present[below(static_cast<int>(present.size()))];
    h->setPosition(vt::Vector(item.x + static_cast<float>(below(5) - 2), item.y + static_cast<float>(below(3) - 1)));
  }

  void soakFrame(bool moves_too) {
    randomInput();
    Hero *h = hero();
    if (moves_too && h != nullptr && !h->isDead()) {
      if (chance(0.01)) leaveRoom(h);
      if (chance(0.02)) visitItem(h);
    }
    frame();
    vt::WorldManager::getInstance().draw();
    m_frame++;
  }

  // Everything the game points at must still be in the world.
  ::testing::AssertionResult sound() const {
    ObjectSet live = worldObjects();
    std::ostringstream where;
    where << "seed " << m_seed << ", frame " << m_frame << ": ";
    Hero *h = hero();
    if (h == nullptr) return ::testing::AssertionFailure() << where.str() << ofType("Hero").getCount() << " heroes";
    Room *room = h->getRoom();
    if (room == nullptr) return ::testing::AssertionFailure() << where.str() << "the hero is in no room";
    for (vt::Object *object : toVector(room->getObjects()))
      if (live.count(object) == 0)
        return ::testing::AssertionFailure() << where.str() << "room " << room->getFileName()
                                             << " lists an object that is gone";
    for (bool blue : {true, false}) {
      Portal *portal = h->getPortal(blue);
      if (portal == nullptr) continue;
      if (live.count(portal) == 0 || portal->getType() != "Portal")
        return ::testing::AssertionFailure() << where.str() << (blue ? "blue" : "red") << " portal is gone";
    }
    Cube *carried = h->getCarriedCube();
    if (carried != nullptr && (live.count(carried) == 0 || carried->getCarrier() != h))
      return ::testing::AssertionFailure() << where.str() << "the carried cube is gone or not carried";
    for (vt::Object *object : toVector(ofType("Portal"))) {
      Portal *partner = static_cast<Portal *>(object)->getPartner();
      if (partner != nullptr && live.count(partner) == 0)
        return ::testing::AssertionFailure() << where.str() << "a portal's partner is gone";
    }
    for (vt::Object *object : toVector(ofType("Cube"))) {
      vt::Object *carrier = static_cast<Cube *>(object)->getCarrier();
      if (carrier != nullptr && live.count(carrier) == 0)
        return ::testing::AssertionFailure() << where.str() << "a cube's carrier is gone";
    }
    return ::testing::AssertionSuccess();
  }

  void play(int frames) {
    for (int i = 0; i < frames; i++) {
      soakFrame(true);
      ASSERT_TRUE(sound());
    }
  }

  unsigned m_seed = 0;
  int m_frame = 0;
  std::mt19937 m_random;
  std::set<vt::KeyboardKey> m_held;
  // Declared last, so it outlives the fixture's shut-down of the world.
  std::unique_ptr<Room> m_arena;
};

// VANTOR_SOAK_SEED, when set, shifts every case's seed, to explore more runs
// without editing the test.
unsigned seedFor(unsigned base) {
  const char *shift = std::getenv("VANTOR_SOAK_SEED");
  return shift != nullptr ? base + static_cast<unsigned>(std::strtoul(shift, nullptr, 10)) : base;
}

class RandomPlay : public Soak, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomPlay, NeverLeavesTheGamePointingAtDeletedObjects) {
  seed(seedFor(GetParam()));
  startGame();
  ASSERT_NE(hero(), nullptr);
  givePowers();
  ASSERT_TRUE(hero()->hasPortalGun());
  ASSERT_TRUE(hero()->hasSword());
  play(5000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u, 4u));

// Leaving the arena unloads it and loads it again in the same frame, so the
// old objects still act beside their new copies.
TEST_P(RandomPlay, InTheArenaArrowsMonstersAndCubesMeetPortals) {
  seed(seedFor(GetParam()));
  startGame();
  givePowers();
  enterArena();
  ASSERT_EQ(hero()->getRoom(), m_arena.get());
  play(5000);
}

TEST_F(Soak, AWonGameEndsOnTheTitleAndASecondGameStartsClean) {
  seed(seedFor(11));
  startGame();
  givePowers();
  play(600);

  for (int i = 0; i < 5; i++) broadcast(vt::EventView("Orbs", 1, true));
  key(vt::U, vt::KEY_PRESSED);  // home to room 00, where the exit door is
  key(vt::U, vt::KEY_RELEASED);
  m_held.clear();
  frame();
  ASSERT_EQ(shared_orb_count, 5);
  ASSERT_EQ(hero()->getRoom(), RoomGraph::getInstance().getRoom("00"));
  std::vector<vt::Object *> doors = toVector(ofType("Exit Door"));
  ASSERT_EQ(doors.size(), 1u);
  hero()->setPosition(doors[0]->getPosition());
  frame();
  ASSERT_TRUE(hero()->isDead());

  // The door opens, the end screen shows, the world is reset to a title; the
  // player keeps pressing keys and clicking all the while.
  int frames = 0;
  while (countOfType("GameStartr") == 0 && frames++ < 1000) {
    soakFrame(false);
    if (countOfType("GameOver") == 0 && countOfType("GameStartr") == 0) {
      ASSERT_TRUE(sound());
    }
  }
  ASSERT_EQ(countOfType("GameStartr"), 1);
  for (vt::Object *object : toVector(vt::WorldManager::getInstance().getAllObjects(true)))
    EXPECT_EQ(object->getType(), "GameStartr");

  for (vt::KeyboardKey k : m_held) key(k, vt::KEY_RELEASED);
  m_held.clear();
  key(vt::P, vt::KEY_PRESSED);
  key(vt::P, vt::KEY_RELEASED);
  frame();
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(hero()->getRoom(), RoomGraph::getInstance().getRoom("00"));
  EXPECT_FALSE(hero()->hasPortalGun());
  EXPECT_EQ(shared_orb_count, 0);
  ASSERT_TRUE(sound());
  givePowers();
  play(600);
}

}  // namespace
