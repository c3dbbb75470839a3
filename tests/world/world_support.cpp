#include <gtest/gtest.h>

#include "world_support.h"

namespace vt {
void PrintTo(const Vector &v, std::ostream *os) { *os << "(" << v.getX() << ", " << v.getY() << ")"; }
void PrintTo(const Box &b, std::ostream *os) {
  PrintTo(b.getCorner(), os);
  *os << " " << b.getHorizontal() << " x " << b.getVertical();
}
}  // namespace vt

namespace vt_test {

Probe::Probe(vt::Vector position, vt::Solidness solidness, std::vector<std::pair<Probe *, Received>> *journal)
    : m_journal(journal) {
  setPosition(position);
  setSolidness(solidness);
}

Probe::~Probe() {
  if (on_destroy) on_destroy();
}

int Probe::eventHandler(const vt::Event *event) {
  Received entry{event->getType(), nullptr, nullptr, vt::Vector()};
  if (event->getType() == vt::COLLISION_EVENT) {
    const auto *collision = static_cast<const vt::EventCollision *>(event);
    entry.mover = collision->getObject1();
    entry.other = collision->getObject2();
    entry.position = collision->getPosition();
  }
  received.push_back(entry);
  if (m_journal != nullptr) m_journal->push_back({this, entry});
  if (reaction) reaction(event);
  return 1;
}

void WorldTest::SetUp() {
  m_log = new LogCapture();
  ASSERT_EQ(world().startUp(), 0);
  vt::Box whole(vt::Vector(0, 0), 80, 24);
  world().setBoundary(whole);
  world().setView(whole);
}

void WorldTest::TearDown() {
  if (world().isStarted()) world().shutDown();
  delete m_log;
}

vt::WorldManager &WorldTest::world() { return vt::WorldManager::getInstance(); }

}  // namespace vt_test
