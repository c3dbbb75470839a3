/*
 * Exercises one object's own behaviour inside a running world: defaults, refused values, modified
 * flags, sprites, motion, interests and path following. Most tests build an object, call its
 * setters or feed it events, then compare its state and often the exact log text, so the wording
 * and order of messages are part of what is checked. Marked exposes the modified flags, which
 * start out set and must be cleared before a test can see what one setter marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "EventPath.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "PathFind.h"
#include "ResourceManager.h"
#include "world_support.h"

namespace {

using vt::Object;
using vt::Vector;

// Gives tests a way to clear the modified flags, as serialisation does.
class Marked : public Object {
 public:
  void clearMarks() {
    for (int i = 0; i < vt::OBJECT_ATTRIBUTE_COUNT; i++) setModified(static_cast<vt::ObjectAttribute>(i), false);
  }
  // Lists the set flags in the order of the enum, so expected lists must follow that order too, as
  // with SPEED before DIRECTION.
  std::vector<int> marks() const {
    std::vector<int> set;
    for (int i = 0; i < vt::OBJECT_ATTRIBUTE_COUNT; i++)
      if (isModified(static_cast<vt::ObjectAttribute>(i))) set.push_back(i);
    return set;
  }
};

using ObjectTest = vt_test::WorldTest;

TEST_F(ObjectTest, NewObjectsTakeIdsInOrderAndStartWithTheDefaults) {
  Object *first = new Object;
  Object *second = new Object;
  EXPECT_EQ(first->getId(), 1);
  EXPECT_EQ(second->getId(), 2);
  // Deleting the object with id 1 does not free its number: the next object gets 3.
  world().markForDelete(first);
  world().update();
  EXPECT_EQ((new Object)->getId(), 3);

  EXPECT_EQ(second->getType(), "(Undefined)");
  EXPECT_EQ(second->getPosition(), Vector(1, 1));
  // The box is placed relative to the position: (1, 1) plus (-0.5, -0.5) gives the corner (0.5,
  // 0.5). At 0.99 wide it ends at 1.49, just short of a neighbour one cell to the right, whose box
  // begins at 1.5.
  EXPECT_EQ(vt::getWorldBox(second), vt::Box(Vector(0.5f, 0.5f), 0.99f, 0.99f));
  EXPECT_EQ(second->getSolidness(), vt::HARD);
  EXPECT_EQ(second->getAltitude(), 2);
  EXPECT_TRUE(second->isActive());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->getVelocity(), Vector(0, 0));
  EXPECT_FALSE(second->getNoSoft());
  EXPECT_FALSE(second->getAvoidCollisions());
  EXPECT_FALSE(second->getFollowPath());
  EXPECT_EQ(second->getEventCount(), 0);
  // A new object counts as modified in every attribute, although no setter has been called.
  for (int i = 0; i < vt::OBJECT_ATTRIBUTE_COUNT; i++)
    EXPECT_TRUE(second->isModified(static_cast<vt::ObjectAttribute>(i))) << i;
}

TEST_F(ObjectTest, RefusedValuesChangeNothingAndSayWhy) {
  Marked *o = new Marked;
  o->clearMarks();
  struct Case {
    int altitude;
    int result;
  };
  // 5 and -1 lie just outside the range 0 to 4. The accepted 2 is the altitude the object already
  // has, so it returns 0 and still leaves no mark.
  for (Case c : {Case{5, -1}, Case{-1, -1}, Case{2, 0}}) EXPECT_EQ(o->setAltitude(c.altitude), c.result) << c.altitude;
  for (int s : {3, -1}) EXPECT_EQ(o->setSolidness(static_cast<vt::Solidness>(s)), -1) << s;
  EXPECT_EQ(o->getAltitude(), 2);
  EXPECT_EQ(o->getSolidness(), vt::HARD);
  EXPECT_TRUE(o->marks().empty());
  EXPECT_FALSE(o->isModified());

  EXPECT_EQ(o->setAltitude(4), 0);
  EXPECT_EQ(o->marks(), (std::vector<int>{vt::ALTITUDE}));
  // One message per refused call, in call order; the accepted altitudes 2 and 4 add none.
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{
                                   "Object::setAltitude(): Altitude 5 not in range [0,4].  Ignored.",
                                   "Object::setAltitude(): Altitude -1 not in range [0,4].  Ignored.",
                                   "Object::setSolidness(): Solidness 3 not one of HARD, SOFT or SPECTRAL.",
                                   "Object::setSolidness(): Solidness -1 not one of HARD, SOFT or SPECTRAL.",
                               }));
}

// Runs each setter on a fresh object with cleared flags, so marks cannot carry over from one case
// to the next. Setting an equal position, activity, box or solidness marks nothing, while
// setVisible(true) marks VISIBLE even on an object that is already visible. setDirection() alone
// marks nothing, but setVelocity() marks both speed and direction.
TEST_F(ObjectTest, SettersMarkTheirAttributes) {
  struct Case {
    const char *name;
    std::function<void(Marked *)> change;
    std::vector<int> marked;
  };
  vt::Path path;
  path.addNode(Vector(3, 3));
  std::vector<Case> cases = {
      {"position", [](Marked *o) { o->setPosition(Vector(2, 3)); }, {vt::POSITION}},
      {"same position", [](Marked *o) { o->setPosition(Vector(1, 1)); }, {}},
      {"type", [](Marked *o) { o->setType("Hero"); }, {vt::TYPE}},
      {"inactive", [](Marked *o) { o->setActive(false); }, {vt::ACTIVE}},
      {"same activity", [](Marked *o) { o->setActive(true); }, {}},
      {"visible again", [](Marked *o) { o->setVisible(true); }, {vt::VISIBLE}},
      {"box", [](Marked *o) { o->setBox(vt::Box(Vector(0, 0), 2, 2)); }, {vt::BOX}},
      {"same box", [](Marked *o) { o->setBox(o->getBox()); }, {}},
      {"direction", [](Marked *o) { o->setDirection(Vector(1, 0)); }, {}},
      {"velocity", [](Marked *o) { o->setVelocity(Vector(1, 0)); }, {vt::SPEED, vt::DIRECTION}},
      {"acceleration", [](Marked *o) { o->setAcceleration(Vector(1, 0)); }, {vt::ACCELERATION}},
      {"same solidness", [](Marked *o) { o->setSolidness(vt::HARD); }, {}},
      {"no soft", [](Marked *o) { o->setNoSoft(true); }, {vt::NO_SOFT}},
      {"avoid", [](Marked *o) { o->setAvoidCollisions(true); }, {vt::AVOID_COLLISIONS}},
      {"path", [path](Marked *o) { o->setPath(path); }, {vt::PATH}},
      {"follow", [](Marked *o) { o->setFollowPath(true); }, {vt::FOLLOW_PATH}},
      {"interest", [](Marked *o) { o->registerInterest("button"); }, {vt::EVENTS}},
  };
  for (const Case &c : cases) {
    Marked *o = new Marked;
    o->clearMarks();
    c.change(o);
    EXPECT_EQ(o->marks(), c.marked) << c.name;
    // Without an argument, isModified() tells whether at least one flag is set, so it must agree
    // with the list.
    EXPECT_EQ(o->isModified(), !c.marked.empty()) << c.name;
  }
}

TEST_F(ObjectTest, ASpriteGivesItsSizeAsTheBox) {
  vt::ResourceManager::getInstance().startUp();
  ASSERT_EQ(vt_test::loadSolidSprite(vt_test::makeTempDir(), "crate", 5, 3, '#', "yellow"), 0);
  Marked *o = new Marked;
  o->clearMarks();
  // A count taken before the sprite is set, to show later that the object was not filed twice.
  vt::ObjectList before = world().getAllObjects();

  // An unknown sprite is refused as a whole: no flag is set and the animation still has no sprite.
  EXPECT_EQ(o->setSprite("missing"), -1);
  EXPECT_TRUE(o->marks().empty());
  EXPECT_EQ(o->getAnimation().getSprite(), nullptr);

  EXPECT_EQ(o->setSprite("crate"), 0);
  // The box is centred on the object's position: a 5 by 3 sprite starts at minus half its size,
  // (-2.5, -1.5).
  EXPECT_EQ(o->getBox(), vt::Box(Vector(-2.5f, -1.5f), 5, 3));
  EXPECT_EQ(o->marks(), (std::vector<int>{vt::BOX}));
  EXPECT_EQ(o->getAnimation().getName(), "crate");
  // Re-filed, still once.
  EXPECT_EQ(world().getAllObjects().getCount(), before.getCount());
  std::vector<std::string> messages = m_log->messages();
  // Searches for the one message, so other lines in the log do not matter.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Object::setSprite(): Warning! Sprite 'missing' not found"),
            messages.end());
  vt::ResourceManager::getInstance().shutDown();
}

TEST_F(ObjectTest, MotionFollowsVelocityAndAcceleration) {
  Object *o = new Object;
  // setVelocity() splits its vector into a length and a unit direction: (3, 4) has length 5 and
  // direction (3/5, 4/5).
  o->setVelocity(Vector(3, 4));
  EXPECT_FLOAT_EQ(o->getSpeed(), 5);
  vt_test::expectNear(o->getDirection(), Vector(0.6f, 0.8f), 1e-5f);
  vt_test::expectNear(o->getVelocity(), Vector(3, 4), 1e-5f);

  // A zero vector has no direction to divide out, so both parts must come back as exact zeros.
  o->setVelocity(Vector(0, 0));
  EXPECT_EQ(o->getSpeed(), 0);
  EXPECT_EQ(o->getDirection(), Vector(0, 0));

  // A direction is not normalised: speed 1 along (3, 4) covers 5 cells.
  o->setDirection(Vector(3, 4));
  o->setSpeed(1);
  EXPECT_EQ(o->predictPosition(), Vector(4, 5));

  o->setVelocity(Vector(1, 0));
  o->setAcceleration(Vector(0, 0.5f));
  // The acceleration is added to the velocity, which is then split again: (1, 0) plus (0, 0.5) is
  // (1, 0.5), with length sqrt(1.25), about 1.118.
  o->applyAcceleration();
  EXPECT_FLOAT_EQ(o->getSpeed(), std::sqrt(1.25f));
  vt_test::expectNear(o->getDirection(), Vector(1 / std::sqrt(1.25f), 0.5f / std::sqrt(1.25f)), 1e-5f);

  Object *still = new Object;
  still->setDirection(Vector(3, 4));
  still->setSpeed(2);
  // With no acceleration, speed and direction must stay exactly as set. Splitting the velocity (6,
  // 8) anew would turn them into speed 10 and direction (0.6, 0.8).
  still->applyAcceleration();
  EXPECT_EQ(still->getDirection(), Vector(3, 4));
  EXPECT_EQ(still->getSpeed(), 2);
}

TEST_F(ObjectTest, InterestIsRoutedToTheManagerThatRaisesTheEvent) {
  vt::GameManager::getInstance();
  vt_test::Probe *o = new vt_test::Probe;
  EXPECT_EQ(o->registerInterest(vt::STEP_EVENT), 0);
  EXPECT_EQ(o->registerInterest(vt::KEYBOARD_EVENT), 0);
  EXPECT_EQ(o->registerInterest("button"), 0);
  vt::EventStep step(3);
  vt::Event button;
  button.setType("button");
  // Here onEvent() returns how many objects received the event, which shows which manager holds
  // each interest. The input manager holds only the keyboard interest, so a step event sent to it
  // reaches nobody.
  EXPECT_EQ(vt::GameManager::getInstance().onEvent(&step), 1);
  EXPECT_EQ(world().onEvent(&button), 1);
  EXPECT_EQ(vt::InputManager::getInstance().onEvent(&step), 0);

  // Delivered without registration, so registering them is refused.
  EXPECT_EQ(o->registerInterest(vt::COLLISION_EVENT), -1);
  EXPECT_EQ(o->registerInterest(vt::OUT_EVENT), -1);
  // The two refused registrations take no place in the object's own list.
  EXPECT_EQ(o->getEventCount(), 3);
  EXPECT_EQ(o->unregisterInterest("never"), -1);
  EXPECT_EQ(o->unregisterInterest(vt::STEP_EVENT), 0);
  // Removing the first name closes the gap, so the later names move down by one and keep their
  // order.
  EXPECT_EQ(o->getEventName(0), vt::KEYBOARD_EVENT);
  EXPECT_EQ(o->getEventName(1), "button");
  EXPECT_EQ(vt::GameManager::getInstance().onEvent(&step), 0);

  // Destruction drops every interest.
  delete o;
  EXPECT_EQ(world().onEvent(&button), 0);
  // Each refusal logs two lines, first from the validity check and then from the registration that
  // relied on it.
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{
                                   "WorldManager::isValid(): Event vt-collision handled automatically.",
                                   "Manager(WorldManager)::registerInterest(): Event 'vt-collision' not valid for this Manager",
                                   "WorldManager::isValid(): Event vt-out handled automatically.",
                                   "Manager(WorldManager)::registerInterest(): Event 'vt-out' not valid for this Manager",
                                   "Object::unregisterInterest(): event 'never' not previously registered",
                               }));
}

TEST_F(ObjectTest, AtMostAHundredEventTypes) {
  Object *o = new Object;
  // Distinct names fill the list to its limit; the ASSERT ends the test at the first failure,
  // since the checks below need a full list.
  for (int i = 0; i < vt::MAX_OBJ_EVENTS; i++) ASSERT_EQ(o->registerInterest("e" + std::to_string(i)), 0);
  EXPECT_EQ(o->registerInterest("one-too-many"), -1);
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{"Object::registerInterest(): maximum (100) reached, cannot "
                                                         "register for event 'one-too-many'"}));
  // Freeing one place is enough to register again. The names after e50 move down, so the new one
  // lands at the end, index 99.
  EXPECT_EQ(o->unregisterInterest("e50"), 0);
  EXPECT_EQ(o->registerInterest("one-too-many"), 0);
  EXPECT_EQ(o->getEventName(99), "one-too-many");
}

TEST_F(ObjectTest, FollowsAPathNodeByNodeAndStopsAtTheEnd) {
  Object *o = new Object;
  vt::Path path;
  path.addNode(Vector(5, 1));
  path.addNode(Vector(5, 5));
  o->setSpeed(1);
  o->setPath(path);
  o->setFollowPath(true);
  // Turning path following on aims the object at once, before a frame has run: from (1, 1) toward
  // (5, 1) is (1, 0).
  EXPECT_EQ(o->getDirection(), Vector(1, 0));

  std::vector<Vector> positions;
  // The path takes 8 frames; the limit of 20 makes an object that never arrives fail the test
  // instead of hanging it.
  for (int frame = 0; frame < 20 && o->getFollowPath(); frame++) {
    world().update();
    positions.push_back(o->getPosition());
  }
  // Four steps toward (5, 1), snapped there when within 0.75, then down.
  std::vector<Vector> expected = {Vector(2, 1), Vector(3, 1), Vector(4, 1), Vector(5, 1),
                                  Vector(5, 2), Vector(5, 3), Vector(5, 4), Vector(5, 5)};
  EXPECT_EQ(positions, expected);
  // Arrival stops the object through a zero direction and leaves its speed at 1, so it can set off
  // again without a new speed.
  EXPECT_EQ(o->getDirection(), Vector(0, 0));
  EXPECT_EQ(o->getSpeed(), 1);
  EXPECT_FALSE(o->getFollowPath());
  EXPECT_TRUE(o->getPath().isDone());
}

// A path job that counts its own destruction. The counter belongs to the test and must outlive the
// job.
class CountedJob : public vt::PathFind {
 public:
  explicit CountedJob(int *deleted) : m_deleted(deleted) {}
  ~CountedJob() override { ++*m_deleted; }

 private:
  int *m_deleted;
};

TEST_F(ObjectTest, PathEventsStoreThePathAndAPendingJobGoesWithItsObject) {
  int deleted = 0;
  Object *o = new Object;
  o->setSpeed(1);

  // An event without a found path still counts as handled, but must not set the object moving.
  vt::EventPath none;
  EXPECT_EQ(o->eventHandler(&none), 1);
  EXPECT_FALSE(o->getFollowPath());

  vt::EventPath found;
  vt::Path path;
  path.addNode(Vector(1, 4));
  found.setPath(path);
  found.setStatus(vt::EventPath::FOUND);
  // A found path is stored and followed straight away: from (1, 1) the node (1, 4) lies along (0,
  // 1).
  EXPECT_EQ(o->eventHandler(&found), 1);
  EXPECT_TRUE(o->getFollowPath());
  EXPECT_EQ(o->getDirection(), Vector(0, 1));
  EXPECT_EQ(o->getPath().getCurrentNode(), Vector(1, 4));

  // A path type on another class of event is not trusted.
  vt::Event impostor;
  impostor.setType(vt::PATH_EVENT);
  EXPECT_EQ(o->eventHandler(&impostor), 0);
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{"Object::eventHandler(): Error! Dynamic cast to EventPath failed."}));

  // A job still pending when the object dies goes with it.
  o->setPathFind(new CountedJob(&deleted));
  // The object owns its pending job: the test never deletes the job itself, and the counter must
  // reach exactly 1.
  delete o;
  EXPECT_EQ(deleted, 1);
}

}  // namespace
