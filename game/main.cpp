// The game's entry: start the engine, load the game's resources, show the
// title screen, run until game over, shut down. The exit status tells a run
// that ended normally (0) from one that could not start (1), a command line
// or recording that was refused (2), a replay that differed (3) and a replay
// stopped by a signal (128 and the signal's number).
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CommandLine.h"
#include "Config.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SaveGame.h"
#include "pieces.h"
#include "resources.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

// SIGINT and SIGTERM end the run like closing the window does (the engine's
// clean stop); the signal is kept for the exit status, and a replay so
// stopped reports a stop, not a difference.
void onStopSignal(int signal_number) {
  g_stop_signal = signal_number;
  vt::InputRecorder::getInstance().interruptReplay();
}

// Exit statuses beyond 0.
const int EXIT_BAD_COMMAND_LINE = 2;
const int EXIT_REPLAY_DIFFERED = 3;
// A replay stopped by a signal: the shell's status for a process the signal
// ended, 128 and its number.
const int EXIT_BY_SIGNAL = 128;

// Tells the person who asked for the replay how it went: the text is put in
// `report`, to be printed once the display is closed (a terminal's game
// screen would take it away with it).
int reportReplay(std::string &report) {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  if (!recorder.isReplaying()) return 0;
  char text[256];
  int status = 0;
  if (recorder.getDivergenceStep() >= 0) {
    std::snprintf(text, sizeof text, "vantor: the replay differs from the recording from step %d on\n",
                  recorder.getDivergenceStep());
    status = EXIT_REPLAY_DIFFERED;
  } else if (recorder.wasInterrupted()) {
    std::snprintf(text, sizeof text,
                  "vantor: the replay was stopped at step %d of %d; it matched the recording up to there (%d checks)\n",
                  vt::GameManager::getInstance().getStepCount() - 1, recorder.getLastStep(),
                  recorder.getChecksMatched());
    status = EXIT_BY_SIGNAL + (g_stop_signal != 0 ? g_stop_signal : SIGINT);
  } else {
    std::snprintf(text, sizeof text, "vantor: the replay matched the recording (%d checks)\n",
                  recorder.getChecksMatched());
  }
  report = text;
  return status;
}

// Where the game's data lives, for every message about it missing.
const char *const DATA_HINT =
    "The game runs in a folder holding its data (sprites/, rooms/, sounds/), such as build/run.";

// What is wrong with the rooms the game is played in, or "" when every room
// file is there and the first room holds something: without them a game
// would be the hero alone in the dark.
std::string roomsProblem() {
  const std::string folder = "rooms/";
  int missing = 0;
  std::string first_missing;
  for (const std::string &name : RoomGraph::roomNames()) {
    std::ifstream file(folder + name + ".txt");
    if (file.is_open()) continue;
    if (missing++ == 0) first_missing = folder + name + ".txt";
  }
  int count = static_cast<int>(RoomGraph::roomNames().size());
  if (missing > 0)
    return std::to_string(missing) + " of the game's " + std::to_string(count) + " room files are missing (" +
           first_missing + (missing > 1 ? " and more)" : ")");
  // The cells of the first room, read as rooms are read, must hold something
  // (the room itself is read only when a game starts).
  std::string first = folder + RoomGraph::roomNames().front() + ".txt";
  std::ifstream file(first, std::ios::binary);
  std::string line;
  for (int row = 0; row < ROOM_ROWS && std::getline(file, line); row++)
    for (int column = 0; column < ROOM_COLUMNS && column < static_cast<int>(line.size()); column++)
      if (!std::isspace(static_cast<unsigned char>(line[column]))) return "";
  return first + ", the first room, is empty";
}

}  // namespace

int main(int argc, char **argv) {
  CommandLine options;
  std::string error;
  if (options.parse(argc, argv, error) != 0 || (!options.getPrintPieces() && options.apply(error) != 0)) {
    std::fprintf(stderr, "vantor: %s\n%s\n", error.c_str(), CommandLine::USAGE);
    return EXIT_BAD_COMMAND_LINE;
  }
  // For the data checker: the game's table of room pieces, and nothing else.
  if (options.getPrintPieces()) {
    std::fputs(piecesText().c_str(), stdout);
    return 0;
  }
  // Made before the handlers, which must not be the first to construct them.
  vt::GameManager &game_manager = vt::GameManager::getInstance();
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  // A long replay says how far it has come, every ten seconds.
  if (recorder.isReplaying()) recorder.setProgressReport(stdout);
  game_manager.catchStopSignals(onStopSignal);

  int status = EXIT_SUCCESS;
  if (game_manager.startUp() != 0) {
    vt::LogManager::getInstance().writeLog("Error starting game manager!");
    status = EXIT_FAILURE;
  } else {
    vt::LogManager::getInstance().setFlush(true);
    // Progress lines would land on the picture of a game played in a terminal.
    vt::Config &config = vt::Config::getInstance();
    if (config.getTerminal() && !config.getHeadless()) recorder.setProgressReport(nullptr);
    int missing = loadResources();
    std::string rooms = missing > 0 ? std::string() : roomsProblem();
    if (missing > 0) {
      vt::LogManager::getInstance().writeLogAndStderr("Error! %d of the game's %d sprites did not load. %s", missing,
                                                      spriteCount(), DATA_HINT);
      status = EXIT_FAILURE;
    } else if (!rooms.empty()) {
      vt::LogManager::getInstance().writeLogAndStderr("Error! The game's rooms did not load: %s. %s", rooms.c_str(),
                                                      DATA_HINT);
      status = EXIT_FAILURE;
    } else {
      fitWorldToRooms();
      new GameStart();
      game_manager.run();
      // Left during a game (Escape, the window closed, a stop signal): it
      // can be continued from the title next time.
      if (SaveGame::inUse()) SaveGame::keepGameInProgress();
    }
  }
  std::string report;
  if (status == EXIT_SUCCESS) status = reportReplay(report);
  recorder.stop();
  game_manager.shutDown();
  std::fputs(report.c_str(), stdout);
  return status;
}
