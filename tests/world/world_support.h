#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventCollision.h"
#include "Object.h"
#include "WorldManager.h"
#include "test_support.h"

namespace vt {
// Readable vectors and boxes in failure messages.
void PrintTo(const Vector &v, std::ostream *os);
void PrintTo(const Box &b, std::ostream *os);
}  // namespace vt

namespace vt_test {

// Both components within tolerance of the expected vector.
void expectNear(vt::Vector actual, vt::Vector expected, float tolerance);

// What an object was told: the event type and, for collisions, who moved,
// who was hit and where.
struct Received {
  std::string type;
  vt::Object *mover;
  vt::Object *other;
  vt::Vector position;
};

// An object that writes down every event it gets (into a journal shared by
// several probes when one is given, to check the order across objects) and
// can run a reaction inside its handler.
class Probe : public vt::Object {
 public:
  explicit Probe(vt::Vector position = vt::Vector(1, 1), vt::Solidness solidness = vt::HARD,
                 std::vector<std::pair<Probe *, Received>> *journal = nullptr);
  ~Probe() override;
  int eventHandler(const vt::Event *event) override;

  std::vector<Received> received;
  std::function<void(const vt::Event *)> reaction;
  std::function<void()> on_destroy;

 private:
  std::vector<std::pair<Probe *, Received>> *m_journal;
};

// Writes a one-frame sprite file of width x height copies of ch in the named
// colour into dir and loads it under label; the resource manager must be started.
int loadSolidSprite(const std::string &dir, const std::string &label, int width, int height, char ch,
                    const std::string &color);

// A started log capture and a started world manager with an 80 x 24 world.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  vt::WorldManager &world();
  LogCapture *m_log = nullptr;
};

}  // namespace vt_test
