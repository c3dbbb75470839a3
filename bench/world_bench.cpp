// The cost of the world manager's per-frame work and of its collision query,
// with a few hundred objects (the size of a busy room).
#include <benchmark/benchmark.h>

#include <cmath>

#include "Object.h"
#include "WorldManager.h"

namespace {

// 300 HARD objects, one per cell of a 20 x 15 grid two cells apart; the
// first `movers` of them move: half run into their right-hand neighbour every
// frame (and are blocked), half run along an empty row below the grid.
void populate(int movers) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.startUp();
  world.setBoundary(vt::Box(vt::Vector(0, 0), 80, 40));
  world.setView(vt::Box(vt::Vector(0, 0), 80, 24));
  for (int i = 0; i < 300; i++) {
    vt::Object *o = new vt::Object;
    o->setPosition(vt::Vector(static_cast<float>(2 * (i % 20)), static_cast<float>(2 * (i / 20))));
    if (i >= movers) continue;
    if (i % 2 == 0) {
      o->setVelocity(vt::Vector(1.6f, 0));
    } else {
      o->setPosition(vt::Vector(static_cast<float>(i), 35));
      o->setVelocity(vt::Vector(0.001f, 0));
    }
  }
}

void BM_UpdateThreeHundredObjectsThirtyMoving(benchmark::State &state) {
  populate(30);
  vt::WorldManager &world = vt::WorldManager::getInstance();
  for (auto _ : state) world.update();
  world.shutDown();
}
BENCHMARK(BM_UpdateThreeHundredObjectsThirtyMoving);

void BM_GetCollisionsAgainstThreeHundredSolidObjects(benchmark::State &state) {
  populate(0);
  vt::WorldManager &world = vt::WorldManager::getInstance();
  vt::Object *probe = new vt::Object;
  probe->setSolidness(vt::SPECTRAL);
  for (auto _ : state) {
    vt::ObjectList hits = world.getCollisions(probe, vt::Vector(10.5f, 10.5f));
    benchmark::DoNotOptimize(hits);
  }
  world.shutDown();
}
BENCHMARK(BM_GetCollisionsAgainstThreeHundredSolidObjects);

// A world of n HARD objects, two cells apart on a square grid, of which
// every tenth moves: half of those run into their right-hand neighbour every
// frame (and are blocked), half creep toward the one below (and move).
void populateGrid(int n) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.startUp();
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  float side = static_cast<float>(2 * columns + 2);
  world.setBoundary(vt::Box(vt::Vector(0, 0), side, side));
  world.setView(vt::Box(vt::Vector(0, 0), 80, 24));
  for (int i = 0; i < n; i++) {
    vt::Object *o = new vt::Object;
    o->setPosition(vt::Vector(static_cast<float>(2 * (i % columns)), static_cast<float>(2 * (i / columns))));
    if (i % 10 != 0) continue;
    if (i % 20 == 0)
      o->setVelocity(vt::Vector(1.6f, 0));
    else
      o->setVelocity(vt::Vector(0, 0.0001f));
  }
}

void BM_UpdateObjectsTenthMoving(benchmark::State &state) {
  populateGrid(static_cast<int>(state.range(0)));
  vt::WorldManager &world = vt::WorldManager::getInstance();
  for (auto _ : state) world.update();
  state.counters["objects"] = static_cast<double>(state.range(0));
  world.shutDown();
}
BENCHMARK(BM_UpdateObjectsTenthMoving)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
