/*
 * Checks in which lists the scene graph files an object, and in what order, as its activity,
 * solidness, altitude, visibility and type change. Most changes go through the object's setters,
 * which have the world's graph move it; a few tests call a graph directly, including a separate
 * one of their own. The expected log is compared too, as a failed move shows up there as well as
 * in return values. The last test does without the fixture, because it needs an object that is
 * older than the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameManager.h"
#include "ObjectListIterator.h"
#include "SceneGraph.h"
#include "world_support.h"

namespace {

using vt::Object;
using vt_test::contains;

// Takes the list by value, so the iterator walks a copy that later changes to the graph cannot
// disturb.
std::vector<Object *> items(vt::ObjectList list) {
  std::vector<Object *> result;
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) result.push_back(li.currentObject());
  return result;
}

class SceneGraphTest : public vt_test::WorldTest {
 protected:
  vt::SceneGraph &graph() { return world().getSceneGraph(); }
  // Where the object is filed, as one line per list it is in.
  std::vector<std::string> filing(Object *o) {
    std::vector<std::string> where;
    auto in = [o](vt::ObjectList list) {
      for (Object *item : items(list))
        if (item == o) return true;
      return false;
    };
    if (in(graph().activeObjects())) where.push_back("objects");
    if (in(graph().solidObjects())) where.push_back("solid");
    for (int a = 0; a <= vt::MAX_ALTITUDE; a++)
      if (in(graph().visibleObjects(a))) where.push_back("visible" + std::to_string(a));
    if (in(graph().inactiveObjects())) where.push_back("inactive");
    for (const char *type : {"(Undefined)", "Hero", "Wall"})
      if (in(graph().objectsOfType(type))) where.push_back(std::string("type:") + type);
    return where;
  }
  using Filing = std::vector<std::string>;
};

TEST_F(SceneGraphTest, SettersMoveAnObjectBetweenItsLists) {
  Object *o = new Object;
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "visible2", "type:(Undefined)"}));

  o->setType("Hero");
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "visible2", "type:Hero"}));

  EXPECT_EQ(o->setSolidness(vt::SPECTRAL), 0);
  EXPECT_EQ(filing(o), (Filing{"objects", "visible2", "type:Hero"}));
  // SOFT and HARD share the solid list, so only the step to or from SPECTRAL changes the filing.
  EXPECT_EQ(o->setSolidness(vt::SOFT), 0);
  EXPECT_EQ(o->setSolidness(vt::HARD), 0);
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "visible2", "type:Hero"}));

  EXPECT_EQ(o->setAltitude(4), 0);
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "visible4", "type:Hero"}));
  EXPECT_EQ(o->setVisible(false), 0);
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "type:Hero"}));
  // An invisible object is in no layer, so only the range is checked.
  EXPECT_EQ(o->setAltitude(1), 0);
  // The altitude set while the object was invisible decides its layer now: it returns in visible1,
  // not in the visible4 it left.
  EXPECT_EQ(o->setVisible(true), 0);
  EXPECT_EQ(filing(o), (Filing{"objects", "solid", "visible1", "type:Hero"}));

  EXPECT_EQ(o->setActive(false), 0);
  EXPECT_EQ(filing(o), (Filing{"inactive"}));
  // While inactive, changes touch no list.
  EXPECT_EQ(o->setAltitude(3), 0);
  EXPECT_EQ(o->setSolidness(vt::SPECTRAL), 0);
  EXPECT_EQ(o->setVisible(false), 0);
  EXPECT_EQ(o->setVisible(true), 0);
  EXPECT_EQ(filing(o), (Filing{"inactive"}));
  EXPECT_EQ(o->setActive(true), 0);
  // Revival files the object by its present values: altitude 3 puts it in visible3, and as
  // SPECTRAL it stays out of the solid list.
  EXPECT_EQ(filing(o), (Filing{"objects", "visible3", "type:Hero"}));
  EXPECT_TRUE(m_log->messages().empty()) << m_log->text();
}

TEST_F(SceneGraphTest, ListsKeepFilingOrderAndRevivedObjectsGoLast) {
  Object *a = new Object, *b = new Object, *c = new Object;
  EXPECT_EQ(items(graph().visibleObjects(2)), (std::vector<Object *>{a, b, c}));
  // Leaving a layer and coming back loses the old place: layer 2 goes from a, b, c to b alone,
  // then to b, a. The object c stays in layer 4.
  a->setAltitude(4);
  c->setAltitude(4);
  a->setAltitude(2);
  EXPECT_EQ(items(graph().visibleObjects(2)), (std::vector<Object *>{b, a}));
  b->setActive(false);
  b->setActive(true);
  EXPECT_EQ(items(graph().activeObjects()), (std::vector<Object *>{a, c, b}));
  EXPECT_EQ(items(graph().solidObjects()), (std::vector<Object *>{a, c, b}));
  // Reviving b appends it to each list it belongs to, so layer 2 turns from b, a into a, b.
  EXPECT_EQ(items(graph().visibleObjects(2)), (std::vector<Object *>{a, b}));
  // The emptied entry stays in the map.
  a->setType("Wall");
  b->setType("Wall");
  c->setType("Wall");
  EXPECT_TRUE(graph().objectsOfType("(Undefined)").isEmpty());
  // The order is that of the setType() calls, not the a, c, b of the active list.
  EXPECT_EQ(items(world().objectsOfType("Wall")), (std::vector<Object *>{a, b, c}));
}

TEST_F(SceneGraphTest, InactiveObjectsAreFiledApart) {
  // A second graph apart from the world's, so that insertObject() can be called directly on an
  // object that is already inactive.
  vt::SceneGraph own;
  Object *o = new Object;
  o->setActive(false);
  EXPECT_EQ(own.insertObject(o), 0);
  EXPECT_EQ(items(own.inactiveObjects()), (std::vector<Object *>{o}));
  EXPECT_TRUE(own.activeObjects().isEmpty());
  EXPECT_TRUE(own.solidObjects().isEmpty());
  EXPECT_TRUE(own.visibleObjects(2).isEmpty());
  EXPECT_EQ(own.removeObject(o), 0);
}

TEST_F(SceneGraphTest, BadAltitudesAndUnfiledObjectsAreReported) {
  // An altitude just outside 0 to 4 gives an empty list and a warning, so callers can still
  // iterate over the result.
  EXPECT_TRUE(graph().visibleObjects(5).isEmpty());
  EXPECT_TRUE(graph().visibleObjects(-1).isEmpty());
  EXPECT_EQ(graph().updateAltitude(new Object, 7), -1);

  vt::SceneGraph own;
  Object *stranger = new Object;
  char address[32];
  // The log prints the object's address, which differs from run to run, so the expected text is
  // built from the same pointer.
  snprintf(address, sizeof address, "%p", static_cast<void *>(stranger));
  // The object is filed in the world's graph but was never inserted into this one.
  EXPECT_EQ(own.removeObject(stranger), -1);
  // An inactive object has no type entry, so changing its type is reported.
  stranger->setActive(false);
  stranger->setType("Hero");
  // The object keeps the new type even though the graph reported that it could not move it.
  EXPECT_EQ(stranger->getType(), "Hero");

  std::vector<std::string> expected = {
      "SceneGraph::visibleObjects(): Warning! altitude 5 not in [0,4].",
      "SceneGraph::visibleObjects(): Warning! altitude -1 not in [0,4].",
      "SceneGraph::updateAltitude(): New altitude 7 not in [0,4]!  No update.",
      "SceneGraph::removeObject(): Error removing Object (id " + std::to_string(stranger->getId()) + ")! Pointer is " +
          address + ".",
      "SceneGraph::updateType(): Error! Unable to remove Object (" + std::to_string(stranger->getId()) +
          ") type (Undefined)",
  };
  EXPECT_EQ(m_log->messages(), expected);
  // Filed under its new type once it comes back to life.
  stranger->setActive(true);
  EXPECT_EQ(items(graph().objectsOfType("Hero")), (std::vector<Object *>{stranger}));
}

// An object made before the world started is in no list: the scene graph
// refuses to move it, loudly during play and silently while the game ends.
TEST(SceneGraphGameOver, FailuresAreExcusedOnlyAtGameOver) {
  for (bool game_over : {false, true}) {
    SCOPED_TRACE(game_over ? "game over" : "playing");
    // A new capture for each round, so the messages of the first do not show up in the second.
    vt_test::LogCapture log;
    vt::GameManager::getInstance().setGameOver(game_over);
    // Must come before startUp(), or the object would be filed like the others and no move would
    // fail.
    Object *unfiled = new Object;
    vt::WorldManager::getInstance().startUp();

    // During play the failed removal refuses the change and the object stays visible. At game over
    // the same failure is passed over and the object becomes invisible.
    EXPECT_EQ(unfiled->setVisible(false), game_over ? 0 : -1);
    EXPECT_EQ(unfiled->isVisible(), !game_over);
    // Returns 0 in both rounds: during play the failed removal is only logged.
    EXPECT_EQ(unfiled->setSolidness(vt::SPECTRAL), 0);
    // The type map failure counts even at game over.
    EXPECT_EQ(unfiled->setActive(false), -1);
    EXPECT_TRUE(unfiled->isActive());

    // The last line appears because the refused setVisible() left the object visible, so
    // deactivating it also tries its layer.
    std::vector<std::string> loud = {
        "SceneGraph::updateVisible(): unable to remove visible object ((Undefined))",
        "SceneGraph::updateSolidness(): unable to remove solid object ((Undefined))",
        "SceneGraph::updateActive(): remove object ((Undefined)) failed for objects!",
        "SceneGraph::updateActive(): remove visible object ((Undefined)) failed for visible_objects!",
    };
    std::vector<std::string> messages = log.messages();
    if (game_over)
      EXPECT_TRUE(messages.empty()) << log.text();
    else
      EXPECT_EQ(messages, loud);
    delete unfiled;
    vt::WorldManager::getInstance().shutDown();
  }
}

}  // namespace
