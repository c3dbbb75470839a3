/*
 * Checks how Object, ViewObject and Animation write their state as "name:value," text and read it
 * back. serialize("") writes what has changed since the last writing, a selector such as
 * "POSITION," or "ALL" picks the attributes instead, and deserialize() applies the items it finds.
 * The round-trip tests compare an original with its copy through stateOf(), and the tests of bad
 * input compare an object with its own earlier state. What gets logged is checked as well, through
 * messages().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTypes.h"
#include "Object.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "match.h"
#include "serialization.h"
#include "world_support.h"

namespace {

using vt::Object;
using vt::Vector;
using vt::ViewObject;

class SerializationTest : public vt_test::WorldTest {
 protected:
  // The resource manager is started here because several tests load sprites. WorldTest::SetUp()
  // runs first so that m_log exists before anything is logged.
  void SetUp() override {
    WorldTest::SetUp();
    vt::ResourceManager::getInstance().startUp();
  }
  // WorldTest::TearDown() deletes m_log, so messages() must not be called after it. The world goes
  // down before the resource manager that holds the sprites.
  void TearDown() override {
    WorldTest::TearDown();
    vt::ResourceManager::getInstance().shutDown();
  }
  // Holds everything captured since SetUp(), so a test that cares about one step notes the size
  // beforehand and looks only at what was added.
  std::vector<std::string> messages() const { return m_log->messages(); }
};

vt::Path pathOf(std::vector<Vector> nodes, int index = 0) {
  vt::Path path;
  for (const Vector &node : nodes) path.addNode(node);
  path.setIndex(index);
  return path;
}

// The whole state of an object as its getters show it, for comparison.
std::string stateOf(const Object *o) {
  // The id is part of the state, so a copy compares equal only if it took over the original's id
  // too. Numbers go through serialFloat(), which limits the comparison to the precision of the
  // written text.
  std::string state = std::to_string(o->getId()) + "|" + o->getType() + "|" + vt::serialBool(o->isActive()) +
                      vt::serialBool(o->isVisible()) + "|";
  vt::Box box = o->getBox();
  state += vt::serialFloat(box.getCorner().getX()) + "," + vt::serialFloat(box.getCorner().getY()) + "," +
           vt::serialFloat(box.getHorizontal()) + "," + vt::serialFloat(box.getVertical()) + "|";
  for (Vector v : {o->getPosition(), o->getDirection(), o->getAcceleration()})
    state += vt::serialFloat(v.getX()) + "," + vt::serialFloat(v.getY()) + "|";
  state += vt::serialFloat(o->getSpeed()) + "|" + std::to_string(o->getAltitude()) + "|" +
           std::to_string(o->getSolidness()) + "|" + vt::serialBool(o->getNoSoft()) +
           vt::serialBool(o->getAvoidCollisions()) + vt::serialBool(o->getFollowPath()) + "|";
  for (int i = 0; i < o->getEventCount(); i++) state += o->getEventName(i) + ";";
  vt::Animation animation = o->getAnimation();
  // Only the presence of a sprite is recorded here; which one it should be shows in the name
  // beside it.
  state += "|" + animation.getName() + "," + std::to_string(animation.getIndex()) + "," +
           std::to_string(animation.getSlowdownCount()) + "," + (animation.getSprite() ? "sprite" : "none") + "|";
  vt::Shape shape = o->getShape();
  state += std::to_string(shape.getType()) + "," + vt::serialFloat(shape.getSize()) + "," +
           std::to_string(shape.getColor()) + "," + std::to_string(shape.getOpacity()) + "|";
  vt::Path path = o->getPath();
  state += vt::pathToText(path) + "@" + std::to_string(path.getIndex());
  return state;
}

// A new object counts as wholly modified, so the first serialize("") must write the full table and
// the second nothing.
TEST_F(SerializationTest, NewObjectWritesEverythingOnceInTableOrder) {
  Object *o = new Object;
  vt::Shape shape = o->getShape();
  // The id and the shape values are taken from the getters, as they are not what is tested; the
  // other items are spelled out to pin their names, order and defaults.
  std::string expected =
      "id:" + std::to_string(o->getId()) +
      ",is_active:true,is_visible:true,event_count:0,"
      "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,pos-x:1,pos-y:1,"
      "type:(Undefined),sprite_name:,sprite_index:0,sprite_slowdown_count:0,altitude:2,solidness:0,"
      "no_soft:false,x_direction:0,y_direction:0,speed:0,x_acceleration:0,y_acceleration:0,"
      "shape:" + std::to_string(shape.getType()) + ",size:" + vt::serialFloat(shape.getSize()) +
      ",color:" + std::to_string(shape.getColor()) + ",opacity:" + std::to_string(shape.getOpacity()) +
      ",follow_path:false,path:,path_index:0,avoid_collisions:false,";
  EXPECT_TRUE(o->isModified());
  EXPECT_EQ(o->serialize(""), expected);
  EXPECT_EQ(o->serialize(""), "");
  EXPECT_FALSE(o->isModified());
  // The animation was written and is no longer modified either.
  EXPECT_EQ(o->serialize("ANIMATION,"), "");
  EXPECT_TRUE(messages().empty());
}

// After a first writing has cleared all the flags, just the four setters called below may show up
// in the text.
TEST_F(SerializationTest, OnlyTheAttributesChangedSinceAreWrittenNext) {
  Object *o = new Object;
  o->serialize("");
  o->setSpeed(2);
  o->setPosition(Vector(3, 4.25f));
  o->setType("Cube");
  o->setPath(pathOf({Vector(1, 2), Vector(3.5f, -4)}));
  EXPECT_TRUE(o->isModified(vt::SPEED));
  // Items come in table order, not in the order of the calls: speed was set first but follows
  // type. Setting a path marks its nodes and its index, while follow_path was not touched and
  // stays out.
  EXPECT_EQ(o->serialize(""), "pos-x:3,pos-y:4.25,type:Cube,speed:2,path:1;2|3.5;-4|,path_index:0,");
  EXPECT_EQ(o->serialize(""), "");
  EXPECT_FALSE(o->isModified(vt::SPEED));
}

TEST_F(SerializationTest, SelectorsPickAttributesByNameAnywhereInTheText) {
  Object *o = new Object;
  // Gives the object a known id so that the expected texts can be constants.
  o->deserialize("id:7,");
  o->setPosition(Vector(10, 5.5f));
  o->setPath(pathOf({Vector(1, 1)}));
  // Splits into the direction (0, -1) and the speed 1234567, which is written with six significant
  // digits as 1.23457e+06.
  o->setVelocity(Vector(0, -1234567));
  struct Case {
    std::string selector;
    std::string expected;
  };
  // All cases run on the same object in turn. Position is written by both of the first two, so a
  // selector writes an attribute whether or not it is still modified. "FOLLOW_PATH," contains
  // "PATH," and therefore brings the path items along. Names are case-sensitive and need their
  // comma.
  const Case cases[] = {
      {"ID,POSITION,", "id:7,pos-x:10,pos-y:5.5,"},
      {"POSITION,ID,", "id:7,pos-x:10,pos-y:5.5,"},
      {"POSITION", ""},
      {"FOLLOW_PATH,", "follow_path:false,path:1;1|,path_index:0,"},
      {"SPEED,DIRECTION,", "x_direction:0,y_direction:-1,speed:1.23457e+06,"},
      {"id,", ""},
      {"NOTHING,", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(o->serialize(c.selector), c.expected) << c.selector;
  // Only a known name without its comma is warned about; "id," and "NOTHING," select nothing
  // silently.
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Object::serialize(): Warning! Attribute 'POSITION' missing trailing ','"});
  // Written attributes are no longer modified; the rest still are.
  EXPECT_FALSE(o->isModified(vt::POSITION));
  // No selector above named the type, so its flag survives from construction.
  EXPECT_TRUE(o->isModified(vt::TYPE));
}

TEST_F(SerializationTest, FullySetObjectComesBackEqual) {
  std::string dir = vt_test::makeTempDir();
  ASSERT_EQ(vt_test::loadSolidSprite(dir, "crate", 3, 2, '#', "yellow"), 0);
  // Taken after the sprite is loaded, so that only messages from setting, writing and reading
  // count.
  std::size_t logged_before = messages().size();
  Object *original = new Object;
  original->setType("Crate");
  ASSERT_EQ(original->setSprite("crate"), 0);
  // Whole numbers on purpose: reading a box back drops fractions, so 0.99 would return as 0 and
  // the states would differ.
  original->setBox(vt::Box(Vector(-2, -1), 4, 3));
  original->setPosition(Vector(12.5f, 7.25f));
  original->setAltitude(3);
  original->setSolidness(vt::SOFT);
  original->setNoSoft(true);
  original->setAvoidCollisions(true);
  // Becomes speed 0.5 and direction (0.6, -0.8); the text carries the two separately.
  original->setVelocity(Vector(0.3f, -0.4f));
  original->setAcceleration(Vector(0.125f, -2));
  vt::Shape shape;
  shape.setType(vt::SQUARE);
  shape.setSize(7.5f);
  shape.setColor(vt::MAGENTA);
  shape.setOpacity(128);
  original->setShape(shape);
  original->registerInterest(vt::STEP_EVENT);
  original->registerInterest("button");
  original->setVisible(false);
  // Half-way along its path: following sets the direction toward node 1.
  original->setPath(pathOf({Vector(12.5f, 7.25f), Vector(13, 8), Vector(-1.5f, 0.001f), Vector(20, 9)}, 1));
  original->setFollowPath(true);

  std::string text = original->serialize("ALL");
  Object *copy = new Object;
  EXPECT_EQ(copy->deserialize(text), 0);
  // The copy has also taken the original's id, so from here on two live objects share one.
  EXPECT_EQ(stateOf(copy), stateOf(original));
  EXPECT_EQ(copy->getPath().getNodeCount(), 4);
  EXPECT_EQ(copy->getPath().getIndex(), 1);
  // Writing the copy again must give the same text, which also covers items that stateOf() leaves
  // out.
  EXPECT_EQ(copy->serialize("ALL"), text);
  EXPECT_EQ(messages().size(), logged_before);
}

TEST_F(SerializationTest, ViewObjectComesBackEqualAndWritesItsOwnItemsLast) {
  ViewObject *original = new ViewObject;
  // Box values are read back as whole numbers, so this one is whole.
  original->setBox(vt::Box(Vector(-2, -1), 4, 2));
  original->setViewString("Orbs");
  original->setValue(-3);
  original->setBorder(false);
  original->setColor(vt::CYAN);
  original->setLocation(vt::BOTTOM_RIGHT);
  original->setDrawValue(false);

  std::string text = original->serialize("ALL");
  // Colour and location are written as the numbers of their enumerators, so renumbering either
  // enum changes the text.
  const std::string own_items =
      "view_string:Orbs,view_value:-3,view_border:false,view_color:6,view_location:8,view_draw_value:false,";
  // Guards the subtraction below: sizes are unsigned, and a shorter text would wrap round to a
  // huge offset.
  ASSERT_GT(text.size(), own_items.size());
  EXPECT_EQ(text.substr(text.size() - own_items.size()), own_items);
  // rfind() with position 0 can match only at the start, so this says the text begins with the id.
  EXPECT_EQ(text.rfind("id:" + std::to_string(original->getId()) + ",", 0), 0u);
  EXPECT_NE(text.find(",avoid_collisions:false," + own_items), std::string::npos);

  ViewObject *copy = new ViewObject;
  copy->deserialize(text);
  EXPECT_EQ(copy->getViewString(), "Orbs");
  EXPECT_EQ(copy->getValue(), -3);
  EXPECT_FALSE(copy->getBorder());
  EXPECT_EQ(copy->getColor(), vt::CYAN);
  EXPECT_EQ(copy->getLocation(), vt::BOTTOM_RIGHT);
  EXPECT_FALSE(copy->getDrawValue());
  EXPECT_EQ(stateOf(copy), stateOf(original));
  EXPECT_EQ(copy->serialize("ALL"), text);

  // Selector names are substrings: DRAW_VALUE, also names VALUE.
  EXPECT_EQ(copy->serialize("DRAW_VALUE,"), "view_value:-3,view_draw_value:false,");
  // Clears the remaining flags so that the single change below is the only item written.
  copy->serialize("");
  EXPECT_FALSE(copy->isModified());
  copy->setValue(4);
  EXPECT_TRUE(copy->isModified());
  EXPECT_EQ(copy->serialize(""), "view_value:4,");
}

TEST_F(SerializationTest, ItemsAreAppliedInAFixedOrderWithTheirConversions) {
  Object *o = new Object;
  // The speed stands before the direction in the text, yet both hold: (3, 4) has length 5 and is
  // normalized to (0.6, 0.8), and the speed stays 2 rather than becoming 5.
  o->deserialize("speed:2,x_direction:3,y_direction:4,");
  EXPECT_EQ(o->getDirection(), Vector(0.6f, 0.8f));
  EXPECT_EQ(o->getSpeed(), 2);

  // These are the box values a new object writes; read as whole numbers, -0.5 and 0.99 all become
  // 0.
  o->deserialize("box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,");
  EXPECT_EQ(o->getBox().getCorner(), Vector(0, 0));
  EXPECT_EQ(o->getBox().getHorizontal(), 0);
  EXPECT_EQ(o->getBox().getVertical(), 0);

  // The matcher drops spaces, so a type with a space does not survive the round trip.
  o->deserialize("type:Big Monster,");
  EXPECT_EQ(o->getType(), "BigMonster");
  o->deserialize("is_active:True,");
  EXPECT_FALSE(o->isActive()) << "only the exact text true counts";
  o->deserialize("is_active:true,");
  EXPECT_TRUE(o->isActive());

  Vector before = o->getPosition();
  // A position needs both coordinates; pos-x alone is ignored without a message.
  o->deserialize("pos-x:4,");
  EXPECT_EQ(o->getPosition(), before);

  // A larger id moves the counter past it, so ids stay unique.
  o->deserialize("id:" + std::to_string(o->getId() + 10) + ",");
  int taken = o->getId();
  Object *next = new Object;
  EXPECT_EQ(next->getId(), taken + 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(SerializationTest, MalformedTextIsLoggedAndHarmless) {
  Object *o = new Object;
  o->setPath(pathOf({Vector(9, 9)}));
  o->registerInterest("button");
  std::string before = stateOf(o);

  // Nothing known, nothing complete, nothing at all: nothing changes. An
  // empty text is not read as whatever was parsed last.
  for (std::string text : {"colour:red,", "pos-y:3,box-corner-x:1,shape:1,size:2,", "", ",,::,", "id"}) {
    // Fills the matcher with valid items first. If deserialize() reused them, the id would become
    // 99 and the position (5, 5), and stateOf() would show it.
    vt::match("id:99,pos-x:5,pos-y:5,", "");
    EXPECT_EQ(o->deserialize(text), 0) << text;
    EXPECT_EQ(stateOf(o), before) << text;
  }
  EXPECT_TRUE(messages().empty());

  struct Case {
    std::string text;
    std::vector<Vector> nodes;
    std::vector<std::string> logged;
  };
  // The object starts with the path (9, 9), and each case replaces the path left by the one
  // before, even when no node can be read. Nodes ahead of a malformed one are kept and the rest
  // dropped: "1;2|34|5;6|" leaves just (1, 2). A last node without its '|' is dropped silently,
  // and text that is no number reads as 0.
  const Case cases[] = {
      // The earlier form with a space between x and y loses the space in the matcher.
      {"path:1 2|3 4|,", {}, {"Object::deserialize(): malformed node 12|34|.", "\tNot added."}},
      {"path:1;2|34|5;6|,", {Vector(1, 2)}, {"Object::deserialize(): malformed node 34|5;6|.", "\tNot added."}},
      {"path:1;2|3;4,", {Vector(1, 2)}, {}},
      {"path:nonsense,", {}, {}},
      {"path:x;y|,", {Vector(0, 0)}, {}},
  };
  for (const Case &c : cases) {
    std::size_t logged_before = messages().size();
    o->deserialize(c.text);
    EXPECT_EQ(o->getPath().getNodes(), c.nodes) << c.text;
    std::vector<std::string> all = messages();
    // Cuts out the messages added by this case alone.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(logged_before), all.end()), c.logged)
        << c.text;
  }

  // Values out of range are refused by the setters with their own messages.
  std::size_t logged_before = messages().size();
  // The earlier interest in "button" is gone afterwards, although no event from the text replaces
  // it.
  o->deserialize("altitude:9,solidness:7,event_count:2000000000,event_name[0]:vt-collision,");
  EXPECT_EQ(o->getAltitude(), 2);
  EXPECT_EQ(o->getSolidness(), vt::HARD);
  EXPECT_EQ(o->getEventCount(), 0) << "its events were dropped and none could be taken";
  std::vector<std::string> all = messages();
  std::vector<std::string> logged(all.begin() + static_cast<std::ptrdiff_t>(logged_before), all.end());
  // Other messages may come before these two, so only the last two are compared, and there must be
  // that many to index.
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged[logged.size() - 2], "Object::setAltitude(): Altitude 9 not in range [0,4].  Ignored.");
  EXPECT_EQ(logged.back(), "Object::setSolidness(): Solidness 7 not one of HARD, SOFT or SPECTRAL.");
}

TEST_F(SerializationTest, AnimationWritesItsItemsWhileModified) {
  std::string dir = vt_test::makeTempDir();
  ASSERT_EQ(vt_test::loadSolidSprite(dir, "blob", 1, 1, 'o', "green"), 0);
  vt::Animation animation;
  // A selector that does not name ANIMATION writes nothing and leaves the flag set, as the next
  // line shows by writing all three items.
  EXPECT_EQ(animation.serialize("SPEED,"), "");
  EXPECT_EQ(animation.serialize(""), "sprite_name:,sprite_index:0,sprite_slowdown_count:0,");
  EXPECT_EQ(animation.serialize(""), "");
  // "ALL" writes even though nothing is modified any more.
  EXPECT_EQ(animation.serialize("ALL"), "sprite_name:,sprite_index:0,sprite_slowdown_count:0,");

  std::size_t logged_before = messages().size();
  EXPECT_EQ(animation.deserialize("sprite_name:blob,sprite_index:3,sprite_slowdown_count:-1,"), 0);
  EXPECT_NE(animation.getSprite(), nullptr);
  EXPECT_EQ(animation.serialize("ANIMATION,"), "sprite_name:blob,sprite_index:3,sprite_slowdown_count:-1,");

  // The name changes although the lookup fails, so afterwards name and sprite no longer belong
  // together.
  animation.deserialize("sprite_name:ghost,");
  EXPECT_EQ(animation.getName(), "ghost");
  EXPECT_NE(animation.getSprite(), nullptr) << "an unknown sprite leaves the old one";
  std::vector<std::string> all = messages();
  ASSERT_GT(all.size(), logged_before);
  EXPECT_EQ(all.back(), "Animation::Match(): Sprite 'ghost' not found");
}

}  // namespace
