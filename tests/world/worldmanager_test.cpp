/*
 * Drives a running world manager through moves, updates and shutdown, and checks what each object
 * was told and where it ended up. Objects are filed as they are created, in creation order, and
 * that order decides who is met, moved and deleted first. The world owns filed objects, so tests
 * mark them for deletion or leave them to it; just the two objects made while the world is down
 * are deleted by hand. Probes sharing a journal show the order of events across objects, while the
 * captured log shows the warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectListIterator.h"
#include "world_support.h"

namespace {

using vt::Object;
using vt::Vector;
using vt_test::Probe;
using vt_test::Received;
using Journal = std::vector<std::pair<Probe *, Received>>;

// Takes the list by value because the iterator needs the address of a list, and callers pass the
// temporary a query returns. The world's order is kept, so comparing the results also checks
// filing order.
std::vector<Object *> items(vt::ObjectList list) {
  std::vector<Object *> result;
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) result.push_back(li.currentObject());
  return result;
}

using WorldManagerTest = vt_test::WorldTest;

// A mover at (5, 5) steps onto an object at (6, 5).
TEST_F(WorldManagerTest, SolidnessDecidesWhoIsToldAndWhoIsBlocked) {
  struct Case {
    const char *name;
    vt::Solidness mover, other;
    bool no_soft;
    bool events;
    int result;
  };
  // A move is refused in two ways: HARD meets HARD, or a no_soft mover meets SOFT. The no_soft
  // flag adds nothing against a HARD object, so that row still gives 0. A SPECTRAL object on
  // either side means no collision at all, hence no events.
  const Case cases[] = {
      {"hard onto hard", vt::HARD, vt::HARD, false, true, -1},
      {"hard onto soft", vt::HARD, vt::SOFT, false, true, 0},
      {"no_soft onto soft", vt::HARD, vt::SOFT, true, true, -1},
      {"no_soft onto hard", vt::SOFT, vt::HARD, true, true, 0},
      {"soft onto hard", vt::SOFT, vt::HARD, false, true, 0},
      {"soft onto soft", vt::SOFT, vt::SOFT, false, true, 0},
      {"hard onto spectral", vt::HARD, vt::SPECTRAL, false, false, 0},
      {"spectral onto hard", vt::SPECTRAL, vt::HARD, false, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    Probe *mover = new Probe(Vector(5, 5), c.mover, &journal);
    Probe *other = new Probe(Vector(6, 5), c.other, &journal);
    mover->setNoSoft(c.no_soft);

    EXPECT_EQ(world().moveObject(mover, Vector(6, 5)), c.result);
    // Being blocked leaves the mover exactly where it was; it is not moved part of the way.
    EXPECT_EQ(mover->getPosition(), c.result == 0 ? Vector(6, 5) : Vector(5, 5));
    if (c.events) {
      // Fatal on a wrong count, because the next lines index both entries. One collision gives two
      // events, the mover's first, and both carry the same mover, other and target position,
      // whoever receives them.
      ASSERT_EQ(journal.size(), 2u);
      EXPECT_EQ(journal[0].first, mover);
      EXPECT_EQ(journal[1].first, other);
      for (const auto &entry : journal) {
        EXPECT_EQ(entry.second.type, vt::COLLISION_EVENT);
        EXPECT_EQ(entry.second.mover, mover);
        EXPECT_EQ(entry.second.other, other);
        EXPECT_EQ(entry.second.position, Vector(6, 5));
      }
    } else {
      EXPECT_TRUE(journal.empty());
    }
    // Each case reuses the same two places, so the pair must be gone before the next one starts,
    // or old objects would join its collisions. It also removes the probes before the journal they
    // write to goes out of scope.
    world().markForDelete(mover);
    world().markForDelete(other);
    world().update();
  }
}

// Both objects overlap the target (6, 5), lying 0.2 above and below it. The wall alone already
// forces -1, yet the button after it must still be told, so the search may not stop at the first
// blocker. The mover is told once for each collider, which makes four entries.
TEST_F(WorldManagerTest, EveryColliderIsToldBeforeTheMoverIsBlocked) {
  Journal journal;
  Probe *mover = new Probe(Vector(5, 5), vt::HARD, &journal);
  Probe *wall = new Probe(Vector(6, 5.2f), vt::HARD, &journal);
  Probe *button = new Probe(Vector(6, 4.8f), vt::SOFT, &journal);
  EXPECT_EQ(world().moveObject(mover, Vector(6, 5)), -1);
  // Solid objects are met in filing order: the wall, then the button.
  std::vector<Probe *> order;
  for (const auto &entry : journal) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<Probe *>{mover, wall, mover, button}));
  EXPECT_EQ(mover->getPosition(), Vector(5, 5));
}

// Both probes start HARD, which would block the move. The result 0 shows that solidness is judged
// after the handlers have run, not before. The item still gets its own event although it turned
// SPECTRAL while the mover was handling the first one.
TEST_F(WorldManagerTest, AHandlerThatTurnsTheOtherSpectralLetsTheMoverPass) {
  Probe *mover = new Probe(Vector(5, 5));
  Probe *item = new Probe(Vector(6, 5));
  mover->reaction = [item](const vt::Event *event) {
    if (event->getType() == vt::COLLISION_EVENT) item->setSolidness(vt::SPECTRAL);
  };
  EXPECT_EQ(world().moveObject(mover, Vector(6, 5)), 0);
  EXPECT_EQ(mover->getPosition(), Vector(6, 5));
  EXPECT_EQ(item->received.size(), 1u);
}

// A move of zero length is not skipped: it goes through the same collision check. Turning the
// mover HARD then makes the same move return -1, even though the position would not change either
// way.
TEST_F(WorldManagerTest, MovingOntoOwnPlaceReportsEveryOverlap) {
  Probe *mover = new Probe(Vector(5, 5), vt::SOFT);
  Probe *under = new Probe(Vector(5, 5.5f), vt::HARD);
  EXPECT_EQ(world().moveObject(mover, Vector(5, 5)), 0);
  EXPECT_EQ(mover->received.size(), 1u);
  EXPECT_EQ(under->received.size(), 1u);
  mover->setSolidness(vt::HARD);
  EXPECT_EQ(world().moveObject(mover, Vector(5, 5)), -1);
}

// A HARD mover that avoids collisions slides along the HARD object it hits.
TEST_F(WorldManagerTest, AvoidingMoversSlideAlongWhatTheyHit) {
  struct Case {
    const char *name;
    Vector direction;
    Vector obstacle;
    Vector second_obstacle;  // (0, 0): none
    int result;
    Vector end;
  };
  const Case cases[] = {
      // Head-on: the slide vector is zero, so it stays put and tells no one.
      {"head-on", Vector(1, 0), Vector(6, 5), Vector(0, 0), 0, Vector(5, 5)},
      // Grazing the top of a wall below: the sideways part carries it on.
      {"along the top", Vector(0.6f, 0.8f), Vector(5, 6.5f), Vector(0, 0), 0, Vector(6, 5)},
      // Another wall where the slide ends: no move, no events.
      {"slide blocked", Vector(0.6f, 0.8f), Vector(5, 6.5f), Vector(6.5f, 5), -1, Vector(5, 5)},
      // Onto a corner: the normal is (-1, -1) and the slide turns the x part
      // around, so it glances off up and to the left, a unit step away.
      {"corner", Vector(1, 1), Vector(6, 6), Vector(0, 0), 0, Vector(5 - 0.70710678f, 5 + 0.70710678f)},
  };
  // The predicted place is the position plus direction times speed, for instance (5.6, 5.8) for
  // the grazing case. The slide then ends at x = 6 and not 5.6, so the mover keeps its full speed
  // of 1 along the wall instead of just the sideways share.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    Probe *mover = new Probe(Vector(5, 5), vt::HARD, &journal);
    mover->setAvoidCollisions(true);
    mover->setDirection(c.direction);
    mover->setSpeed(1);
    Probe *wall = new Probe(c.obstacle, vt::HARD, &journal);
    Probe *second = c.second_obstacle == Vector(0, 0) ? nullptr : new Probe(c.second_obstacle, vt::HARD, &journal);

    EXPECT_EQ(world().moveObject(mover, mover->predictPosition()), c.result);
    EXPECT_NEAR(mover->getPosition().getX(), c.end.getX(), 1e-5);
    EXPECT_NEAR(mover->getPosition().getY(), c.end.getY(), 1e-5);
    // Avoided hits are silent for both sides, including the case where the slide itself is
    // blocked.
    EXPECT_TRUE(journal.empty());
    world().markForDelete(mover);
    world().markForDelete(wall);
    if (second != nullptr) world().markForDelete(second);
    world().update();
  }
}

// The mover aims at (5.6, 5.8), hits the wall and slides to (6, 5), right onto the button. The
// button already overlaps the aimed-for place, so the single event at (6, 5) shows that collisions
// are reported for the end of the slide and not for the abandoned target as well.
TEST_F(WorldManagerTest, SlidingIntoSoftObjectsStillTellsThem) {
  Probe *mover = new Probe(Vector(5, 5));
  mover->setAvoidCollisions(true);
  mover->setVelocity(Vector(0.6f, 0.8f));
  Probe *wall = new Probe(Vector(5, 6.5f));
  Probe *button = new Probe(Vector(6, 5), vt::SOFT);
  EXPECT_EQ(world().moveObject(mover, mover->predictPosition()), 0);
  EXPECT_EQ(mover->getPosition(), Vector(6, 5));
  EXPECT_TRUE(wall->received.empty());
  ASSERT_EQ(button->received.size(), 1u);
  EXPECT_EQ(button->received[0].position, Vector(6, 5));
}

// The normal points from the other object back towards the mover, so a mover at y = 8.5 heading
// for y = 10 gives (0, -1). A corner sets both components to 1 or -1 and is not scaled to unit
// length.
TEST_F(WorldManagerTest, TheNormalNamesTheSideRunInto) {
  struct Case {
    Vector mover, velocity;
    Vector normal;
  };
  // The other object stands at (10, 10).
  const Case cases[] = {
      {Vector(10, 8.5f), Vector(0, 1), Vector(0, -1)},  {Vector(10, 11.5f), Vector(0, -1), Vector(0, 1)},
      {Vector(8.5f, 10), Vector(1, 0), Vector(-1, 0)},  {Vector(11.5f, 10), Vector(-1, 0), Vector(1, 0)},
      {Vector(8.5f, 8.5f), Vector(1, 1), Vector(-1, -1)}, {Vector(11.5f, 8.5f), Vector(-1, 1), Vector(1, -1)},
      {Vector(8.5f, 11.5f), Vector(1, -1), Vector(-1, 1)}, {Vector(11.5f, 11.5f), Vector(-1, -1), Vector(1, 1)},
  };
  Object *other = new Object;
  other->setPosition(Vector(10, 10));
  Object *mover = new Object;
  for (const Case &c : cases) {
    mover->setPosition(c.mover);
    mover->setVelocity(c.velocity);
    EXPECT_EQ(vt::getNormal(mover, other), c.normal) << c.mover.getX() << "," << c.mover.getY();
  }
  // Far from the other object, no side touches.
  mover->setPosition(Vector(30, 30));
  EXPECT_EQ(vt::getNormal(mover, other), Vector(0, 0));
  // The whole log is compared, so the eight touching cases must have logged nothing.
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{"getNormal(): collision not detected. Returning (0,0)."}));
}

// The counts are cumulative: crossing outwards adds one, staying outside at 82 or coming back to
// 79 adds none, and the second exit at 81 adds another. Being SPECTRAL does not exempt an object
// from this event.
TEST_F(WorldManagerTest, LeavingTheWorldIsToldOnceOnTheWayOut) {
  Probe *o = new Probe(Vector(78, 5), vt::SPECTRAL);
  std::vector<int> outs;
  // The box starts at x - 0.5: at 80.5 it touches the boundary's edge, at 80.51
  // it is wholly outside, and it comes back at 79.
  for (float x : {79.0f, 80.5f, 80.51f, 82.0f, 79.0f, 81.0f}) {
    world().moveObject(o, Vector(x, 5));
    outs.push_back(static_cast<int>(o->received.size()));
  }
  EXPECT_EQ(outs, (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(o->received[0].type, vt::OUT_EVENT);
}

TEST_F(WorldManagerTest, MarkedObjectsAreDeletedOnceAtTheEndOfTheUpdate) {
  std::vector<std::string> deleted;
  Probe *a = new Probe, *b = new Probe, *c = new Probe, *d = new Probe;
  // Runs while the world is working through its marked objects. Marking b here adds it to the same
  // pass, after c. Marking c again, or a in the middle of its own deletion, must change nothing,
  // since a second entry would delete the object twice.
  a->on_destroy = [&] {
    deleted.push_back("a");
    world().markForDelete(b);
    world().markForDelete(c);
    world().markForDelete(a);
  };
  b->on_destroy = [&] { deleted.push_back("b"); };
  c->on_destroy = [&] { deleted.push_back("c"); };
  d->on_destroy = [&] { deleted.push_back("d"); };
  EXPECT_EQ(world().markForDelete(a), 0);
  EXPECT_EQ(world().markForDelete(a), 0);
  EXPECT_EQ(world().markForDelete(c), 0);
  // Marked objects live until the update is over.
  EXPECT_TRUE(deleted.empty());
  world().update();
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(items(world().getAllObjects(true)), (std::vector<Object *>{d}));

  // The same rule holds for a list: an object handed in twice is deleted once.
  vt::ObjectList both;
  both.insert(d);
  both.insert(d);
  EXPECT_EQ(world().markForDelete(both), 0);
  world().update();
  EXPECT_EQ(deleted.back(), "d");
  EXPECT_TRUE(world().getAllObjects(true).isEmpty());
}

TEST_F(WorldManagerTest, UpdateMovesOnlyWhatMovesAndNewcomersWaitAFrame) {
  Probe *resting = new Probe(Vector(5, 5));
  Probe *overlapping = new Probe(Vector(5, 5));
  Probe *runner = new Probe(Vector(10, 5));
  runner->setVelocity(Vector(1, 0));
  Probe *post = new Probe(Vector(11, 5), vt::SOFT);
  Probe *spawned = nullptr;
  // Called from inside the first update, when the runner reaches (11, 5). The newcomer already has
  // a velocity, so it staying at (20, 5) until the second update shows that the walk does not pick
  // up objects created during it.
  post->reaction = [&](const vt::Event *) {
    if (spawned != nullptr) return;
    spawned = new Probe(Vector(20, 5));
    spawned->setVelocity(Vector(0, 1));
  };
  world().update();
  // Objects at rest are not moved, so they raise nothing of their own.
  EXPECT_TRUE(resting->received.empty());
  EXPECT_TRUE(overlapping->received.empty());
  EXPECT_EQ(runner->getPosition(), Vector(11, 5));
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->getPosition(), Vector(20, 5));
  world().update();
  EXPECT_EQ(spawned->getPosition(), Vector(20, 6));
}

// The update walks only objects that may move, yet in the order of all the
// active ones: an object set moving during the walk moves in the same frame
// when its turn is still to come, and waits a frame when it has passed; an
// object deactivated during the walk is still moved; one that stops moving,
// or is deactivated, is no longer walked.
TEST_F(WorldManagerTest, ObjectsSetMovingDuringTheUpdateMoveWhenTheirTurnIsToCome) {
  // Creation order matters here: earlier comes before the runner in the walk and the other three
  // come after it, so the reaction fired by the runner's move finds one turn gone and three still
  // to come.
  Probe *earlier = new Probe(Vector(5, 10));
  Probe *runner = new Probe(Vector(10, 5));
  runner->setVelocity(Vector(1, 0));
  Probe *post = new Probe(Vector(11, 5), vt::SOFT);
  Probe *later = new Probe(Vector(30, 10));
  Probe *stopped_later = new Probe(Vector(40, 10));
  stopped_later->setVelocity(Vector(0, 1));
  Probe *benched_later = new Probe(Vector(50, 10));
  benched_later->setVelocity(Vector(0, 1));
  post->reaction = [&](const vt::Event *) {
    earlier->setVelocity(Vector(0, 1));
    later->setVelocity(Vector(0, 1));
    stopped_later->setVelocity(Vector(0, 0));
    benched_later->setActive(false);
  };
  world().update();
  EXPECT_EQ(runner->getPosition(), Vector(11, 5));
  EXPECT_EQ(earlier->getPosition(), Vector(5, 10));
  EXPECT_EQ(later->getPosition(), Vector(30, 11));
  EXPECT_EQ(stopped_later->getPosition(), Vector(40, 10));
  EXPECT_EQ(benched_later->getPosition(), Vector(50, 11));
  // Without the reaction and with the runner stopped, the second update shows just the lasting
  // effects of the first: earlier now takes its delayed first step, and later takes its second.
  post->reaction = nullptr;
  runner->setVelocity(Vector(0, 0));
  world().update();
  EXPECT_EQ(runner->getPosition(), Vector(11, 5));
  EXPECT_EQ(earlier->getPosition(), Vector(5, 11));
  EXPECT_EQ(later->getPosition(), Vector(30, 12));
  EXPECT_EQ(benched_later->getPosition(), Vector(50, 11));
  // Deactivating keeps the velocity, so the object carries on from y = 11 to 12 once it is active
  // again.
  benched_later->setActive(true);
  world().update();
  EXPECT_EQ(benched_later->getPosition(), Vector(50, 12));
}

TEST_F(WorldManagerTest, ShutDownDeletesEveryObjectAndFilesNoNewOnes) {
  std::vector<int> deleted;
  Probe *active = new Probe;
  Probe *inactive = new Probe;
  inactive->setActive(false);
  Probe *late = nullptr;
  // Creates an object from within the shutdown. The world must not file it, or the list it is
  // emptying would grow again; the test therefore owns it and deletes it at the end.
  inactive->on_destroy = [&] {
    deleted.push_back(2);
    late = new Probe;
  };
  active->on_destroy = [&] { deleted.push_back(1); };
  EXPECT_EQ(items(world().getAllObjects(false)), (std::vector<Object *>{active}));
  EXPECT_EQ(items(world().getAllObjects(true)), (std::vector<Object *>{active, inactive}));

  world().shutDown();
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
  // Made while the world was being torn down: never filed.
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(world().getAllObjects(true).isEmpty());
  delete late;
}

// Starting up begins with an empty world and does not adopt objects that already exist. Neither an
// explicit insert, refused with -1, nor a change of box gets one in while the world is down.
TEST_F(WorldManagerTest, ObjectsMadeBeforeStartUpAreNotFiled) {
  world().shutDown();
  Object *early = new Object;
  EXPECT_EQ(world().insertObject(early), -1);
  // A new box (as a sprite gives) refiles only into a running world.
  early->setBox(vt::Box(Vector(-1, -1), 2, 2));
  world().startUp();
  EXPECT_TRUE(world().getAllObjects(true).isEmpty());
  delete early;
}

TEST_F(WorldManagerTest, EventTypesTheWorldCarries) {
  struct Case {
    const char *type;
    bool valid;
    const char *message;
  };
  const Case cases[] = {
      {"vt-step", false, "WorldManager::isValid(): WorldManager does not handle vt-step"},
      {"vt-keyboard", false, "WorldManager::isValid(): WorldManager does not handle vt-keyboard"},
      {"vt-mouse", false, "WorldManager::isValid(): WorldManager does not handle vt-mouse"},
      {"vt-collision", false, "WorldManager::isValid(): Event vt-collision handled automatically."},
      {"vt-out", false, "WorldManager::isValid(): Event vt-out handled automatically."},
      {"vt-view", true, nullptr},
      {"button", true, nullptr},
  };
  // Messages are gathered over all cases and compared at the end, so a valid type that logged
  // anything would fail the test too.
  std::vector<std::string> expected;
  for (const Case &c : cases) {
    EXPECT_EQ(world().isValid(c.type), c.valid) << c.type;
    if (c.message != nullptr) expected.push_back(c.message);
  }
  EXPECT_EQ(m_log->messages(), expected);
}

TEST_F(WorldManagerTest, TheViewStaysInsideTheWorldAndFollowsItsObject) {
  world().setView(vt::Box(Vector(0, 0), 40, 12));
  struct Case {
    Vector centre, corner;
  };
  // The view is 40 x 12 in an 80 x 24 world, so its corner is the centre minus (20, 6), held
  // within 0 to 40 across and 0 to 12 down. Centre (70, 5) gives (50, -1), which becomes (40, 0).
  for (Case c : {Case{Vector(70, 5), Vector(40, 0)}, Case{Vector(30, 15), Vector(10, 9)}, Case{Vector(30, 23), Vector(10, 12)},
                 Case{Vector(-5, -5), Vector(0, 0)}}) {
    world().setViewPosition(c.centre);
    EXPECT_EQ(world().getView().getCorner(), c.corner);
  }
  EXPECT_EQ(vt::worldToView(Vector(25, 7)), Vector(25, 7));

  // Slack 0.5: the object moves freely within 10 columns of the centre (20).
  world().setViewSlack(Vector(0.5f, 0.5f));
  Probe *hero = new Probe(Vector(20, 6), vt::SPECTRAL);
  world().setViewFollowing(hero);
  world().moveObject(hero, Vector(29, 6));
  EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));
  // Column 35 is 5 past the free range, which ends at 30, so the view shifts by just those 5
  // columns instead of centring on the object.
  world().moveObject(hero, Vector(35, 6));
  EXPECT_EQ(world().getView().getCorner(), Vector(5, 0));
  EXPECT_EQ(vt::worldToView(Vector(35, 6)), Vector(30, 6));
  EXPECT_EQ(vt::viewToWorld(Vector(30, 6)), Vector(35, 6));

  // A view does not chase a deleted object.
  world().markForDelete(hero);
  world().update();
  EXPECT_EQ(world().getViewFollowing(), nullptr);

  // An out-of-range slack is stored as given; the warning is the only reaction.
  world().setViewSlack(Vector(1.5f, 0));
  EXPECT_EQ(world().getViewSlack(), Vector(1.5f, 0));
  EXPECT_EQ(m_log->messages(),
            (std::vector<std::string>{"WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]"}));
}

TEST_F(WorldManagerTest, CollisionsIgnoreTheObjectItselfAndNonSolidOnes) {
  Object *self = new Object;
  Object *hard = new Object;
  Object *soft = new Object;
  soft->setSolidness(vt::SOFT);
  Object *ghost = new Object;
  ghost->setSolidness(vt::SPECTRAL);
  Object *asleep = new Object;
  asleep->setActive(false);
  Object *far = new Object;
  far->setPosition(Vector(2, 1));
  // The query tests a place passed to it, without moving the object. At (1, 1) the object one unit
  // to the right is not yet a collision; 0.01 further it is. The inactive object is left out along
  // with the SPECTRAL one.
  EXPECT_EQ(items(world().getCollisions(self, Vector(1, 1))), (std::vector<Object *>{hard, soft}));
  // Touching edges count: boxes at 1 and 1.99 share x = 1.49 .. 1.5.
  EXPECT_EQ(items(world().getCollisions(self, Vector(1.01f, 1))), (std::vector<Object *>{hard, soft, far}));
  // The asking object's own solidness plays no part in the query: a SPECTRAL one still gets the
  // same list.
  self->setSolidness(vt::SPECTRAL);
  EXPECT_EQ(items(world().getCollisions(self, Vector(1, 1))), (std::vector<Object *>{hard, soft}));
}

}  // namespace
