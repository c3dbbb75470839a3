// What the game costs to show in a terminal: the walkthrough (walkthrough.txt)
// replayed in terminal mode, as `vantor --terminal --replay` plays it, in a
// pseudo-terminal of 80 x 28 cells whose other side reads and counts every
// byte. For each frame: the bytes written and the time taken to work out
// the changed cells and write them (wall time, the write to the
// pseudo-terminal included).
//
// Run it as build/bench/terminal_frames [ROUNDS] (default 3); each round
// replays the whole walkthrough, and the figures are those of the last round
// with the median time of all.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Room.h"
#include "TerminalDisplay.h"
#include "WorldManager.h"
#include "resources.h"

namespace {

struct Frames {
  std::vector<double> bytes;
  std::vector<double> milliseconds;
};

vt::TerminalDisplay *terminal() {
  return dynamic_cast<vt::TerminalDisplay *>(vt::DisplayManager::getInstance().getBackend());
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

double mean(const std::vector<double> &values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// One replay of the walkthrough in the pseudo-terminal, each frame's cost
// kept; false when the game did not start or the replay went another way
// than the recording.
bool replay(Frames &frames, const std::string &log_file, int &checks) {
  std::string error;
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  if (recorder.startReplay("walkthrough.txt", error) != 0) {
    std::fprintf(stderr, "terminal_frames: %s\n", error.c_str());
    return false;
  }
  vt::Config::getInstance().addOverrides("terminal:true,frame_time:0,");
  setenv("VANTOR_LOG", log_file.c_str(), 1);
  vt::GameManager &game = vt::GameManager::getInstance();
  bool ok = false;
  if (game.startUp() == 0 && terminal() != nullptr && loadResources() == 0) {
    fitWorldToRooms();
    new GameStart();
    std::vector<vt::TerminalDisplay::FrameCost> costs;
    terminal()->recordCosts(&costs);
    game.run();
    terminal()->recordCosts(nullptr);
    for (const vt::TerminalDisplay::FrameCost &cost : costs) {
      frames.bytes.push_back(static_cast<double>(cost.bytes));
      frames.milliseconds.push_back(cost.seconds * 1000.0);
    }
    checks = recorder.getChecksMatched();
    ok = recorder.getDivergenceStep() < 0;
  }
  recorder.stop();
  game.shutDown();
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  if (rounds < 1) rounds = 1;
  if (chdir(VT_RUN_DIR) != 0) {
    std::fprintf(stderr, "terminal_frames: cannot enter the game's folder %s\n", VT_RUN_DIR);
    return 1;
  }
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 28;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("terminal_frames: openpty");
    return 1;
  }
  std::atomic<long long> received{0};
  std::thread reader([master, &received] {
    char buffer[65536];
    ssize_t got;
    while ((got = read(master, buffer, sizeof buffer)) > 0) received += got;
  });
  vt::TerminalDisplay::useDescriptors(slave, slave);

  std::string log_file = "/tmp/vt-terminal-frames-" + std::to_string(getpid()) + ".log";
  Frames frames;
  std::vector<double> round_means;
  int checks = 0;
  bool ok = true;
  for (int round = 0; round < rounds && ok; round++) {
    frames = Frames();
    ok = replay(frames, log_file, checks);
    round_means.push_back(mean(frames.milliseconds));
  }
  close(slave);
  reader.join();
  close(master);
  if (!ok) {
    std::fprintf(stderr, "terminal_frames: the replay did not run as recorded (see %s)\n", log_file.c_str());
    return 1;
  }
  std::remove(log_file.c_str());

  // The first frame draws every cell; the rest are what a player's frames cost.
  double first = frames.bytes.empty() ? 0 : frames.bytes.front();
  std::printf("The walkthrough in a terminal of 80 x 28 cells: %zu frames, %d world checks matched.\n\n",
              frames.bytes.size(), checks);
  std::printf("%-22s %10s %10s %10s %10s\n", "", "mean", "median", "99th", "largest");
  std::printf("%-22s %10.1f %10.0f %10.0f %10.0f   target: a mean under 200\n", "bytes a frame",
              mean(frames.bytes), percentile(frames.bytes, 0.5), percentile(frames.bytes, 0.99),
              percentile(frames.bytes, 1.0));
  std::printf("%-22s %10.4f %10.4f %10.4f %10.4f   (median of %d rounds' means: %.4f)\n", "ms a frame",
              mean(frames.milliseconds), percentile(frames.milliseconds, 0.5),
              percentile(frames.milliseconds, 0.99), percentile(frames.milliseconds, 1.0), rounds,
              percentile(round_means, 0.5));
  std::printf("\nThe first frame (every cell): %.0f bytes; frames writing nothing: %.0f%%.\n", first,
              100.0 * static_cast<double>(std::count(frames.bytes.begin(), frames.bytes.end(), 0.0)) /
                  static_cast<double>(std::max<std::size_t>(frames.bytes.size(), 1)));
  std::printf("Bytes the terminal read in all: %lld.\n", received.load());
  return 0;
}
