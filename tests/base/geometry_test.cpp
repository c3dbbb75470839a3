/*
 * Checks vectors, box overlap, distance, ranges and paths with small hand-worked numbers. Results
 * of a root or a division are compared with EXPECT_FLOAT_EQ, values that floats hold exactly with
 * plain equality. The tests share no state.
 */
#include <gtest/gtest.h>

#include "Box.h"
#include "Path.h"
#include "Vector.h"
#include "geometry.h"

namespace {

using vt::Box;
using vt::Vector;

TEST(Vector, MagnitudeNormalizeScaleAndOperators) {
  Vector v(3, 4);
  // A 3-4-5 triangle: sqrt(9 + 16) = 5, so normalizing gives 3/5 and 4/5.
  EXPECT_FLOAT_EQ(v.getMagnitude(), 5);
  v.normalize();
  EXPECT_FLOAT_EQ(v.getX(), 0.6f);
  EXPECT_FLOAT_EQ(v.getY(), 0.8f);
  // A zero vector has no direction: it must stay (0, 0), not become a division by its length.
  Vector zero;
  zero.normalize();
  EXPECT_EQ(zero, Vector(0, 0));
  Vector s(1, -2);
  s.scale(3);
  EXPECT_EQ(s, Vector(3, -6));
  EXPECT_EQ(Vector(1, 2) + Vector(3, 4), Vector(4, 6));
  EXPECT_EQ(Vector(1, 2) - Vector(3, 5), Vector(-2, -3));
  Vector sum(1, 1);
  sum += Vector(0.5f, 2);
  EXPECT_EQ(sum, Vector(1.5f, 3));
  EXPECT_NE(Vector(1, 2), Vector(1, 3));
}

struct BoxPair {
  Box a;
  Box b;
  bool intersects;
};

TEST(Geometry, BoxesIncludeTheirEdges) {
  const Box unit(Vector(0, 0), 1, 1);
  // Spans 0.5 to 1.49 on both axes, so the same box one cell to the right, starting at 1.5, does
  // not touch it.
  const Box object_box_at_1(Vector(0.5f, 0.5f), 0.99f, 0.99f);
  const BoxPair cases[] = {
      {unit, Box(Vector(1, 0), 1, 1), true},        // shared edge
      {unit, Box(Vector(1.01f, 0), 1, 1), false},   // a hair apart
      {unit, Box(Vector(1, 1), 1, 1), true},        // shared corner
      {unit, Box(Vector(0.2f, 0.2f), 0.1f, 0.1f), true},  // inside
      {unit, Box(Vector(0, 2), 1, 1), false},       // x overlaps, y not
      {object_box_at_1, Box(Vector(1.5f, 0.5f), 0.99f, 0.99f), false},  // default boxes one cell apart
      {object_box_at_1, object_box_at_1, true},
  };
  for (const BoxPair &c : cases) {
    // Both orders are tried, since overlap must not depend on which box comes first.
    EXPECT_EQ(vt::boxIntersectsBox(c.a, c.b), c.intersects);
    EXPECT_EQ(vt::boxIntersectsBox(c.b, c.a), c.intersects);
  }
  EXPECT_TRUE(vt::boxContainsPosition(Box(Vector(0, 0), 2, 2), Vector(2, 2)));
  EXPECT_TRUE(vt::boxContainsPosition(Box(Vector(0, 0), 2, 2), Vector(0, 0)));
  EXPECT_FALSE(vt::boxContainsPosition(Box(Vector(0, 0), 2, 2), Vector(2.001f, 1)));
  EXPECT_EQ(Box(), Box(Vector(0, 0), 0, 0));
  EXPECT_NE(unit, Box(Vector(0, 0), 1, 2));
}

TEST(Geometry, DistanceAndRange) {
  EXPECT_FLOAT_EQ(vt::distance(Vector(1, 1), Vector(4, 5)), 5);
  EXPECT_TRUE(vt::valueInRange(4, 0, 4));
  EXPECT_TRUE(vt::valueInRange(0, 0, 4));
  EXPECT_FALSE(vt::valueInRange(5, 0, 4));
  EXPECT_FALSE(vt::valueInRange(-1, 0, 4));
}

TEST(Path, IndexStaysWithinTheNodes) {
  vt::Path path;
  EXPECT_TRUE(path.isDone());
  // With no nodes even index 0 is refused, and the current node reads as (0, 0).
  EXPECT_EQ(path.setIndex(0), -1);
  EXPECT_EQ(path.getCurrentNode(), Vector(0, 0));
  path.addNode(Vector(1, 2));
  path.addNode(Vector(3, 4));
  path.addNode(Vector(5, 6));
  EXPECT_EQ(path.getCurrentNode(), Vector(1, 2));
  // Three steps lead from index 0 past the last node, at 2, to index 3.
  for (int i = 0; i < 3; i++) path.next();
  EXPECT_TRUE(path.isDone());
  EXPECT_EQ(path.getCurrentNode(), Vector(0, 0));
  // Another next() stays at 3, the node count, yet setIndex() refuses 3: it takes 0 to 2 here.
  path.next();
  EXPECT_EQ(path.getIndex(), 3);
  EXPECT_EQ(path.setIndex(3), -1);
  EXPECT_EQ(path.setIndex(-1), -1);
  EXPECT_EQ(path.setIndex(2), 0);
  EXPECT_EQ(path.getCurrentNode(), Vector(5, 6));
}

}  // namespace
