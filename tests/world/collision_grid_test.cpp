// The collision grid behind getCollisions() against the plain walk over the
// solid list it stands in for: on random worlds whose objects move, change
// their boxes and solidness, come and go, the answers must be the same
// objects in the same order.
#include <functional>
#include <random>
#include <vector>

#include "ObjectListIterator.h"
#include "geometry.h"
#include "world_support.h"

namespace {

using vt::Box;
using vt::Vector;

std::vector<vt::Object *> members(const vt::ObjectList &list) {
  std::vector<vt::Object *> out;
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) out.push_back(li.currentObject());
  return out;
}

// Every solid object, in the solid list's order, whose box touches the
// object's box placed at where.
std::vector<vt::Object *> plainWalk(const vt::Object *object, Vector where) {
  std::vector<vt::Object *> hits;
  Box moved = vt::getWorldBox(object, where);
  for (vt::Object *other : members(vt::WorldManager::getInstance().getSceneGraph().solidObjects()))
    if (other != object && vt::boxIntersectsBox(vt::getWorldBox(other), moved)) hits.push_back(other);
  return hits;
}

class CollisionGridTest : public vt_test::WorldTest {
 protected:
  float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

  // Positions reach beyond the world, boxes run from a speck to a long wall.
  Vector anywhere() { return Vector(uniform(-12, 92), uniform(-8, 32)); }
  Box anyBox() {
    switch (pick(4)) {
      case 0: return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
      case 1: return Box(Vector(0, 0), uniform(0, 0.3f), uniform(0, 0.3f));
      case 2: return Box(Vector(-uniform(0, 2), -uniform(0, 2)), uniform(0, 6), uniform(0, 4));
      default: return Box(Vector(0, 0), uniform(10, 40), uniform(0.5f, 3));
    }
  }
  vt::Solidness anySolidness() { return static_cast<vt::Solidness>(pick(3)); }

  vt::Object *make() {
    vt::Object *object = new vt::Object();
    object->setBox(anyBox());
    object->setSolidness(anySolidness());
    object->setPosition(anywhere());
    return object;
  }

  // A random change of the world, through the engine's own operations.
  void change() {
    std::vector<vt::Object *> all = members(world().getAllObjects(true));
    if (all.empty()) {
      make();
      return;
    }
    vt::Object *object = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
    Vector position = object->getPosition();
    switch (pick(9)) {
      case 0: object->setPosition(anywhere()); break;
      case 1: object->setPosition(position + Vector(uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f))); break;
      case 2: world().moveObject(object, position + Vector(uniform(-1, 1), uniform(-1, 1))); break;
      case 3: object->setBox(anyBox()); break;
      case 4: object->setSolidness(anySolidness()); break;
      case 5: object->setActive(!object->isActive()); break;
      case 6: world().markForDelete(object); world().update(); break;
      case 7: make(); break;
      default:
        // Objects following their velocity, blocked or not.
        object->setVelocity(Vector(uniform(-1, 1), uniform(-1, 1)));
        world().update();
        break;
    }
  }

  void expectSameAnswers(int rounds, const char *when) {
    std::vector<vt::Object *> all = members(world().getAllObjects(true));
    vt::Object *probe = all.empty() ? nullptr : all[0];
    for (int i = 0; i < rounds && probe != nullptr; i++) {
      vt::Object *asker = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
      Vector where = pick(2) == 0 ? asker->getPosition() : anywhere();
      ASSERT_EQ(members(world().getCollisions(asker, where)), plainWalk(asker, where))
          << when << ": object " << asker->getId() << " at (" << where.getX() << ", " << where.getY() << ")";
    }
  }

  std::mt19937 m_random{2026};
};

TEST_F(CollisionGridTest, RandomWorldsGetTheCollisionsOfThePlainWalkInItsOrder) {
  for (int world_number = 0; world_number < 4; world_number++) {
    SCOPED_TRACE(world_number);
    for (int i = 0; i < 150; i++) make();
    expectSameAnswers(300, "as made");
    for (int step = 0; step < 1500; step++) {
      change();
      expectSameAnswers(3, "after a change");
      if (HasFatalFailure()) return;
    }
    // A new boundary lays the grid out afresh; objects beyond it still count.
    world().setBoundary(Box(Vector(0, 0), uniform(1, 200), uniform(1, 60)));
    expectSameAnswers(300, "on a new boundary");
    for (vt::Object *object : members(world().getAllObjects(true))) world().markForDelete(object);
    world().update();
    world().setBoundary(Box(Vector(0, 0), 80, 24));
  }
}

TEST_F(CollisionGridTest, EveryChangeOfASolidObjectMovesTheVersion) {
  vt::Object *a = new vt::Object();
  a->setPosition(Vector(5, 5));
  vt::Object *spectral = new vt::Object();
  spectral->setSolidness(vt::SPECTRAL);
  unsigned long version = world().getSolidsVersion();
  spectral->setPosition(Vector(9, 9));
  EXPECT_EQ(world().getSolidsVersion(), version) << "a SPECTRAL object moving changes no collision";
  struct Change {
    const char *what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a move", [&] { a->setPosition(Vector(6, 5)); }},
      {"HARD to SOFT", [&] { a->setSolidness(vt::SOFT); }},
      {"a new box", [&] { a->setBox(Box(Vector(0, 0), 2, 2)); }},
      {"SOFT to SPECTRAL", [&] { a->setSolidness(vt::SPECTRAL); }},
      {"SPECTRAL to HARD", [&] { a->setSolidness(vt::HARD); }},
      {"a new solid object", [&] { new vt::Object(); }},
      {"deactivation", [&] { a->setActive(false); }},
  };
  for (const Change &c : changes) {
    version = world().getSolidsVersion();
    c.make();
    EXPECT_NE(world().getSolidsVersion(), version) << c.what;
  }
}

}  // namespace
