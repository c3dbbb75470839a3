// The cost of one whole path search across the default 80 x 24 world: open,
// through a maze, and with more and more solid objects that the blocked test
// must look at for every cell it asks about.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Object.h"
#include "PathFind.h"
#include "WorldManager.h"

namespace {

const int WIDTH = 80;
const int HEIGHT = 24;

vt::Object *place(int x, int y, vt::Solidness solidness) {
  vt::Object *object = new vt::Object();
  object->setSolidness(solidness);
  object->setPosition(vt::Vector(static_cast<float>(x), static_cast<float>(y)));
  return object;
}

void freshWorld() {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  if (world.isStarted()) world.shutDown();
  world.startUp();
  world.setBoundary(vt::Box(vt::Vector(0, 0), WIDTH, HEIGHT));
  world.setView(vt::Box(vt::Vector(0, 0), WIDTH, HEIGHT));
}

// Walls every eighth column, open alternately at the foot and at the top, so
// the way from one corner to the other snakes through all of them.
int buildMaze() {
  int walls = 0;
  for (int column = 8, i = 0; column < WIDTH; column += 8, i++) {
    int from = i % 2 == 0 ? 0 : 3;
    int to = i % 2 == 0 ? HEIGHT - 4 : HEIGHT - 1;
    for (int y = from; y <= to; y++, walls++) place(column, y, vt::HARD);
  }
  return walls;
}

// SOFT objects never block a search but are looked at by every blocked test.
void scatter(int count) {
  srand(7);
  for (int i = 0; i < count; i++) place(1 + rand() % (WIDTH - 2), rand() % HEIGHT, vt::SOFT);
}

void runSearch(benchmark::State &state, int start_x, int start_y, int goal_x, int goal_y) {
  vt::Object *mover = place(start_x, start_y, vt::HARD);
  int steps = 0;
  int nodes = 0;
  for (auto _ : state) {
    vt::PathFind job(mover, start_x, start_y, goal_x, goal_y);
    int status = vt::PathFind::SEARCHING;
    steps = 0;
    while (status == vt::PathFind::SEARCHING) {
      status = job.cycleOnce();
      steps++;
    }
    nodes = job.getPath().getNodeCount();
    benchmark::DoNotOptimize(status);
  }
  state.counters["expanded"] = steps;
  state.counters["path_nodes"] = nodes;
}

void BM_OpenWorldAcross(benchmark::State &state) {
  freshWorld();
  runSearch(state, 0, 12, WIDTH - 1, 12);
}
BENCHMARK(BM_OpenWorldAcross)->Unit(benchmark::kMillisecond);

void BM_OpenWorldCornerToCorner(benchmark::State &state) {
  freshWorld();
  runSearch(state, 0, 0, WIDTH - 1, HEIGHT - 1);
}
BENCHMARK(BM_OpenWorldCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_Maze(benchmark::State &state) {
  freshWorld();
  int walls = buildMaze();
  runSearch(state, 0, 0, WIDTH - 1, HEIGHT - 1);
  state.counters["solid_objects"] = walls + 1;  // and the mover
}
BENCHMARK(BM_Maze)->Unit(benchmark::kMillisecond);

// The maze plus a growing number of other solid objects.
void BM_MazeWithSolidObjects(benchmark::State &state) {
  freshWorld();
  int walls = buildMaze();
  scatter(static_cast<int>(state.range(0)));
  runSearch(state, 0, 0, WIDTH - 1, HEIGHT - 1);
  state.counters["solid_objects"] = walls + 1 + static_cast<double>(state.range(0));
}
BENCHMARK(BM_MazeWithSolidObjects)->Arg(0)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
