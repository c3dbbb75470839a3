/*
 * Checks the type name each event starts with and that its payload comes back as it was given.
 */
#include <gtest/gtest.h>

#include "EventCollision.h"
#include "EventOut.h"
#include "EventPath.h"
#include "EventStep.h"

namespace {

TEST(Events, TypesAndPayloads) {
  EXPECT_EQ(vt::Event().getType(), "vt-undefined");
  vt::EventStep step(7);
  EXPECT_EQ(step.getType(), "vt-step");
  EXPECT_EQ(step.getStepCount(), 7);
  EXPECT_EQ(vt::EventOut().getType(), "vt-out");

  // Made-up addresses: the pointers are only stored and compared here, so they must not be
  // followed.
  vt::Object *a = reinterpret_cast<vt::Object *>(0x1000);
  vt::Object *b = reinterpret_cast<vt::Object *>(0x2000);
  vt::EventCollision collision(a, b, vt::Vector(3, 4));
  EXPECT_EQ(collision.getType(), "vt-collision");
  EXPECT_EQ(collision.getObject1(), a);
  EXPECT_EQ(collision.getObject2(), b);
  EXPECT_EQ(collision.getPosition(), vt::Vector(3, 4));

  vt::EventPath path_event;
  EXPECT_EQ(path_event.getType(), "vt-path");
  EXPECT_EQ(path_event.getStatus(), 0);
  EXPECT_EQ(path_event.getPath().getNodeCount(), 0);
  vt::Path path;
  path.addNode(vt::Vector(1, 1));
  path.addNode(vt::Vector(2, 2));
  // An index other than the starting one shows that setPath() carries the place along the path as
  // well as its nodes.
  path.setIndex(1);
  path_event.setPath(path);
  path_event.setStatus(2);
  EXPECT_EQ(path_event.getPath().getIndex(), 1);
  EXPECT_EQ(path_event.getPath().getNodeCount(), 2);

  step.setType("custom");
  EXPECT_EQ(step.getType(), "custom");
}

}  // namespace
