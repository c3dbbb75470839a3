// What the world's objects cost to walk and what a headless replay costs,
// measured the old way and the engine's way side by side in one run (the
// machine is shared and noisy: the ratios hold where absolute times do not).
//
//   Object size       sizeof(vt::Object), against the size objects had while
//                     each carried a fixed array of 100 event-name strings;
//   World update      one WorldManager::update() over 1,000 and 10,000 HARD
//                     objects, every tenth moving, each way: the objects as
//                     they are, and the same objects each followed by the
//                     old array's bytes, so that they lie as far apart as
//                     they did;
//   Headless replay   the game's walkthrough (walkthrough.txt) replayed
//                     headless in this process, steps per second of the game
//                     loop's CPU time, with the world skipping unseen pixels
//                     (now) and drawing in full (the old way). Both must
//                     match the recording's world checks.
//
// Times are CPU time of this thread; each figure is the median of several
// rounds, the two ways taking turns within each round.
//
// Run it as build/bench/world_speed [ROUNDS] (default 5).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Config.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Object.h"
#include "Room.h"
#include "WorldManager.h"
#include "resources.h"

namespace {

// sizeof(vt::Object) while every object held its event names in a fixed
// array of 100 strings.
const std::size_t OLD_OBJECT_SIZE = 3464;

// An object followed by what the old array added to every object: objects
// made one after the other lie as far apart as they used to.
class OldSizeObject : public vt::Object {
 public:
  OldSizeObject() { std::memset(m_old_names, 0, sizeof m_old_names); }

 private:
  char m_old_names[OLD_OBJECT_SIZE - sizeof(vt::Object)];
};

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// n HARD objects two cells apart on a square grid, every tenth moving: half
// of those run into their right-hand neighbour every frame (and are
// blocked), half creep toward the one below (and move).
void populate(int n, bool old_size) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  float side = static_cast<float>(2 * columns + 2);
  world.setBoundary(vt::Box(vt::Vector(0, 0), side, side));
  world.setView(vt::Box(vt::Vector(0, 0), 80, 24));
  for (int i = 0; i < n; i++) {
    vt::Object *o = old_size ? new OldSizeObject : new vt::Object;
    o->setPosition(vt::Vector(static_cast<float>(2 * (i % columns)), static_cast<float>(2 * (i / columns))));
    if (i % 10 != 0) continue;
    if (i % 20 == 0)
      o->setVelocity(vt::Vector(1.6f, 0));
    else
      o->setVelocity(vt::Vector(0, 0.0001f));
  }
}

// Milliseconds of CPU per world update over n objects.
double updateMilliseconds(int n, bool old_size) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.startUp();
  populate(n, old_size);
  // About 30 ms of updates however many objects there are.
  int updates = std::max(20, 2000000 / (n * 10));
  for (int i = 0; i < updates / 10; i++) world.update();
  double start = threadSeconds();
  for (int i = 0; i < updates; i++) world.update();
  double spent = threadSeconds() - start;
  world.shutDown();
  return spent * 1000.0 / updates;
}

struct Replay {
  bool started = false;
  int steps = 0;
  int checks = 0;
  bool matched = false;
  double seconds = 0;
};

// The walkthrough replayed headless from the title to its last step, the
// game set up as the program sets it up.
Replay replayWalkthrough(bool skip_unseen_pixels, const std::string &log_file) {
  Replay replay;
  std::string error;
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  if (recorder.startReplay("walkthrough.txt", error) != 0) {
    std::fprintf(stderr, "world_speed: %s\n", error.c_str());
    return replay;
  }
  vt::Config::getInstance().addOverrides("headless:true,frame_time:0,");
  setenv("VANTOR_LOG", log_file.c_str(), 1);
  vt::GameManager &game = vt::GameManager::getInstance();
  if (game.startUp() == 0) {
    vt::LogManager::getInstance().setFlush(true);
    // The old way flushed the log at every line; now a headless loop
    // flushes it once a step.
    vt::LogManager::getInstance().setStepFlushing(skip_unseen_pixels);
    if (loadResources() == 0) {
      replay.started = true;
      fitWorldToRooms();
      vt::WorldManager::getInstance().setSkipUnseenPixels(skip_unseen_pixels);
      new GameStart();
      double start = threadSeconds();
      game.run();
      replay.seconds = threadSeconds() - start;
      replay.steps = game.getStepCount();
      replay.checks = recorder.getChecksMatched();
      replay.matched = recorder.getDivergenceStep() < 0;
    }
  }
  recorder.stop();
  game.shutDown();
  vt::WorldManager::getInstance().setSkipUnseenPixels(true);
  vt::LogManager::getInstance().setStepFlushing(true);
  return replay;
}

void row(const char *what, const std::string &old_way, const std::string &now, const std::string &note) {
  std::printf("%-34s %14s %14s   %s\n", what, old_way.c_str(), now.c_str(), note.c_str());
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

int main(int argc, char **argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (rounds < 1) rounds = 1;
  if (chdir(VT_RUN_DIR) != 0) {
    std::fprintf(stderr, "world_speed: cannot enter the game's folder %s\n", VT_RUN_DIR);
    return 1;
  }

  std::vector<double> old_1k, now_1k, old_10k, now_10k;
  for (int round = 0; round < rounds; round++) {
    old_1k.push_back(updateMilliseconds(1000, true));
    now_1k.push_back(updateMilliseconds(1000, false));
    old_10k.push_back(updateMilliseconds(10000, true));
    now_10k.push_back(updateMilliseconds(10000, false));
  }

  std::string log_base = "/tmp/vt-world-speed-" + std::to_string(getpid());
  std::vector<double> old_rate, now_rate;
  Replay old_replay, now_replay;
  for (int round = 0; round < rounds; round++) {
    old_replay = replayWalkthrough(false, log_base + "-old.log");
    now_replay = replayWalkthrough(true, log_base + "-now.log");
    if (!old_replay.started || !now_replay.started) {
      std::fprintf(stderr, "world_speed: the game did not start (see %s-*.log)\n", log_base.c_str());
      return 1;
    }
    old_rate.push_back(old_replay.steps / old_replay.seconds);
    now_rate.push_back(now_replay.steps / now_replay.seconds);
  }
  std::remove((log_base + "-old.log").c_str());
  std::remove((log_base + "-now.log").c_str());

  std::printf("Median of %d rounds, CPU time of the measuring thread.\n\n", rounds);
  row("", "old way", "now", "");
  row("Object size (bytes)", std::to_string(OLD_OBJECT_SIZE), std::to_string(sizeof(vt::Object)), "target: under 512");
  double o1 = median(old_1k), n1 = median(now_1k), o10 = median(old_10k), n10 = median(now_10k);
  row("World update, 1,000 objects (ms)", fixed(o1, 4), fixed(n1, 4), "");
  row("World update, 10,000 objects (ms)", fixed(o10, 4), fixed(n10, 4), "");
  row("  10,000 / 1,000", fixed(o10 / o1, 1) + "x", fixed(n10 / n1, 1) + "x", "target: 12x at most");
  double old_steps = median(old_rate), now_steps = median(now_rate);
  row("Headless walkthrough (steps/s)", fixed(old_steps, 0), fixed(now_steps, 0),
      "target: 120,000 at least; " + fixed(now_steps / old_steps, 2) + "x");
  row("  steps, world checks matched", std::to_string(old_replay.steps) + ", " + std::to_string(old_replay.checks),
      std::to_string(now_replay.steps) + ", " + std::to_string(now_replay.checks),
      old_replay.matched && now_replay.matched ? "both matched the recording" : "A REPLAY DIFFERED");
  return old_replay.matched && now_replay.matched ? 0 : 1;
}
