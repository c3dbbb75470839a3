/*
 * Checks where a ViewObject places itself and how it answers view events. Its position follows
 * from a standard location, the border and the size of the world's view, until setPosition() takes
 * it off that location. Events change the value of the display whose view string equals their tag,
 * and the value's modified flag is set only by a real change. Expected positions rest on the 80 x
 * 24 view set up by WorldTest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EventView.h"
#include "ViewObject.h"
#include "world_support.h"

namespace {

using vt::Vector;
using vt::ViewObject;

using ViewObjectTest = vt_test::WorldTest;

// (40, 1) is the middle of the 80 wide view, one row down to leave room for the border. Every
// attribute starts out modified, so a first serialize("") would write them all.
TEST_F(ViewObjectTest, StartsAsASpectralTopCentreDisplayListeningForViewEvents) {
  ViewObject *v = new ViewObject;
  EXPECT_EQ(v->getPosition(), Vector(40, 1));
  EXPECT_EQ(v->getLocation(), vt::TOP_CENTER);
  EXPECT_EQ(v->getSolidness(), vt::SPECTRAL);
  EXPECT_EQ(v->getAltitude(), vt::MAX_ALTITUDE);
  EXPECT_EQ(v->getType(), "ViewObject");
  EXPECT_EQ(v->getValue(), 0);
  EXPECT_TRUE(v->getBorder());
  EXPECT_TRUE(v->getDrawValue());
  EXPECT_EQ(v->getColor(), vt::WHITE);
  EXPECT_EQ(v->getViewString(), "");
  EXPECT_EQ(v->getEventCount(), 1);
  EXPECT_EQ(v->getEventName(0), vt::VIEW_EVENT);
  for (int i = 0; i < vt::VIEW_OBJECT_ATTRIBUTE_COUNT; i++)
    EXPECT_TRUE(v->isModified(static_cast<vt::ViewObjectAttribute>(i))) << i;
}

TEST_F(ViewObjectTest, StandardLocationsFollowTheViewAndTheBorder) {
  struct Case {
    vt::ViewObjectLocation location;
    bool border;
    Vector position;
  };
  // Columns lie at 1/6, 1/2 and 5/6 of the width, so the right one is 80 * 5 / 6 = 66.6667. With a
  // border the rows are 1, 12 and 22; without one the top and centre rows move up by one to 0 and
  // 11, and the bottom row moves down to 23.
  const Case cases[] = {
      {vt::TOP_LEFT, true, Vector(80.0f / 6, 1)},        {vt::TOP_CENTER, false, Vector(40, 0)},
      {vt::TOP_RIGHT, true, Vector(80.0f * 5 / 6, 1)},   {vt::CENTER_LEFT, false, Vector(80.0f / 6, 11)},
      {vt::CENTER_CENTER, true, Vector(40, 12)},         {vt::CENTER_RIGHT, false, Vector(80.0f * 5 / 6, 11)},
      {vt::BOTTOM_LEFT, true, Vector(80.0f / 6, 22)},    {vt::BOTTOM_CENTER, false, Vector(40, 23)},
      {vt::BOTTOM_RIGHT, true, Vector(66.6667f, 22)},    {vt::BOTTOM_RIGHT, false, Vector(66.6667f, 23)},
  };
  for (const Case &c : cases) {
    ViewObject *v = new ViewObject;
    v->setBorder(c.border);
    v->setLocation(c.location);
    SCOPED_TRACE(c.location);
    // Sixths of the width are not exact in floating point, hence the tolerance.
    vt_test::expectNear(v->getPosition(), c.position, 1e-4f);
    EXPECT_EQ(v->getLocation(), c.location);
  }
  // The view's size at the time of the call counts.
  world().setView(vt::Box(Vector(0, 0), 40, 12));
  ViewObject *small = new ViewObject;
  small->setLocation(vt::CENTER_CENTER);
  EXPECT_EQ(small->getPosition(), Vector(20, 6));
}

TEST_F(ViewObjectTest, BorderMovesOnlyAPlacedObject) {
  ViewObject *v = new ViewObject;
  v->setBorder(false);
  EXPECT_EQ(v->getPosition(), Vector(40, 0));
  v->setBorder(true);
  EXPECT_EQ(v->getPosition(), Vector(40, 1));

  // Setting a position by hand clears the location, after which the border no longer moves the
  // object.
  v->setPosition(Vector(10, 10));
  EXPECT_EQ(v->getLocation(), vt::UNDEFINED_LOCATION);
  v->setBorder(false);
  EXPECT_EQ(v->getPosition(), Vector(10, 10));

  // 9 is one past BOTTOM_RIGHT, the last location, and -1 is below the first; both leave position
  // and location alone.
  for (int bad : {9, -1}) v->setLocation(static_cast<vt::ViewObjectLocation>(bad));
  EXPECT_EQ(v->getPosition(), Vector(10, 10));
  EXPECT_EQ(v->getLocation(), vt::UNDEFINED_LOCATION);
  EXPECT_EQ(m_log->messages(), (std::vector<std::string>{
                                   "ViewObject::setLocation(): Warning! Location out of range (9). Ignored.",
                                   "ViewObject::setLocation(): Warning! Location out of range (-1). Ignored.",
                               }));
}

// Lets tests clear a flag as serialisation would.
class Display : public ViewObject {
 public:
  using ViewObject::setModified;
};

TEST_F(ViewObjectTest, ViewEventsReachTheDisplaysWithTheirTag) {
  Display *orbs = new Display;
  orbs->setViewString("Orbs");
  Display *keys = new Display;
  keys->setViewString("Keys");
  keys->setValue(2);

  struct Case {
    vt::EventView event;
    int orbs_answer, orbs;
    int keys_answer, keys;
  };
  // The cases build on each other. With true the event's value is added, with false it replaces
  // the old one: Orbs goes 0 + 1 = 1, then 5, and Keys 2 - 1 = 1. The answer is 1 where the tag
  // matches and 0 elsewhere, and "Lives" matches neither.
  const Case cases[] = {
      {vt::EventView("Orbs", 1, true), 1, 1, 0, 2},
      {vt::EventView("Orbs", 5, false), 1, 5, 0, 2},
      {vt::EventView("Keys", -1, true), 0, 5, 1, 1},
      {vt::EventView("Lives", 9, false), 0, 5, 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.event.getTag());
    EXPECT_EQ(orbs->eventHandler(&c.event), c.orbs_answer);
    EXPECT_EQ(keys->eventHandler(&c.event), c.keys_answer);
    EXPECT_EQ(orbs->getValue(), c.orbs);
    EXPECT_EQ(keys->getValue(), c.keys);
  }

  // The game raises them through the world's broadcast.
  vt::EventView more("Orbs", 2, true);
  // The result counts both displays, though only Orbs has the tag; its value goes from 5 to 7.
  EXPECT_EQ(world().onEvent(&more), 2);
  EXPECT_EQ(orbs->getValue(), 7);

  // An event that leaves the value as it was marks nothing.
  keys->setModified(vt::VALUE, false);
  // Keys already stands at 1, so setting 1 and adding 0 both count as handled without marking the
  // value.
  vt::EventView same("Keys", 1, false);
  EXPECT_EQ(keys->eventHandler(&same), 1);
  vt::EventView nothing("Keys", 0, true);
  EXPECT_EQ(keys->eventHandler(&nothing), 1);
  EXPECT_FALSE(keys->isModified(vt::VALUE));
  vt::EventView change("Keys", 3, false);
  keys->eventHandler(&change);
  EXPECT_TRUE(keys->isModified(vt::VALUE));
}

}  // namespace
