/*
 * Supplies what the world tests share: printing of vectors and boxes, a tolerant comparison, an
 * object that records its events, a sprite loader and the fixture that starts and stops the world.
 * The world is a singleton, so SetUp() gives every test the same 80 x 24 boundary and view.
 */
#include <gtest/gtest.h>

#include "world_support.h"

#include "ResourceManager.h"

namespace vt {
// GoogleTest finds PrintTo() by argument-dependent lookup, so it has to stay in namespace vt
// beside the types.
void PrintTo(const Vector &v, std::ostream *os) { *os << "(" << v.getX() << ", " << v.getY() << ")"; }
void PrintTo(const Box &b, std::ostream *os) {
  PrintTo(b.getCorner(), os);
  *os << " " << b.getHorizontal() << " x " << b.getVertical();
}
}  // namespace vt

namespace vt_test {

void expectNear(vt::Vector actual, vt::Vector expected, float tolerance) {
  EXPECT_NEAR(actual.getX(), expected.getX(), tolerance);
  EXPECT_NEAR(actual.getY(), expected.getY(), tolerance);
}

// The journal is borrowed, may be null and must outlive the probe; sharing one shows the order of
// events across probes.
Probe::Probe(vt::Vector position, vt::Solidness solidness, std::vector<std::pair<Probe *, Received>> *journal)
    : m_journal(journal) {
  setPosition(position);
  setSolidness(solidness);
}

Probe::~Probe() {
  if (on_destroy) on_destroy();
}

// Only a collision event may be cast to EventCollision; for others the entry keeps null objects
// and a default position.
int Probe::eventHandler(const vt::Event *event) {
  Received entry{event->getType(), nullptr, nullptr, vt::Vector()};
  if (event->getType() == vt::COLLISION_EVENT) {
    const auto *collision = static_cast<const vt::EventCollision *>(event);
    entry.mover = collision->getObject1();
    entry.other = collision->getObject2();
    entry.position = collision->getPosition();
  }
  // Recorded before the reaction runs, so events the reaction sets off are listed after this one.
  received.push_back(entry);
  if (m_journal != nullptr) m_journal->push_back({this, entry});
  if (reaction) reaction(event);
  return 1;
}

int loadSolidSprite(const std::string &dir, const std::string &label, int width, int height, char ch,
                    const std::string &color) {
  // Width 3, height 2 and '#' give two rows of "###" in a single frame.
  std::string text = "<HEADER>\nframes 1\nwidth " + std::to_string(width) + "\nheight " + std::to_string(height) +
                     "\ncolor " + color + "\n</HEADER>\n<BODY>\n";
  for (int row = 0; row < height; row++) text += std::string(width, ch) + "\n";
  text += "end\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
  std::string path = dir + "/" + label + "-spr.txt";
  writeFile(path, text);
  return vt::ResourceManager::getInstance().loadSprite(path, label);
}

void WorldTest::SetUp() {
  // The log comes first so that it is in place while the world starts.
  m_log = new LogCapture();
  ASSERT_EQ(world().startUp(), 0);
  vt::Box whole(vt::Vector(0, 0), 80, 24);
  world().setBoundary(whole);
  world().setView(whole);
}

void WorldTest::TearDown() {
  // A test may have shut the world down itself.
  if (world().isStarted()) world().shutDown();
  delete m_log;
}

vt::WorldManager &WorldTest::world() { return vt::WorldManager::getInstance(); }

}  // namespace vt_test
