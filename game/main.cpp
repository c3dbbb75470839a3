// The game's entry: start the engine, load the game's resources, show the
// title screen, run until game over, shut down. The exit status tells a run
// that ended normally (0) from one that could not start (1), a command line
// or recording that was refused (2) and a replay that differed (3).
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Room.h"
#include "SaveGame.h"
#include "resources.h"

namespace {

volatile std::sig_atomic_t g_stop_requested = 0;

// SIGINT and SIGTERM end the run like closing the window does, so the log is
// closed properly. The request is also kept here, because start-up clears
// the game-over flag and a signal may arrive while it runs.
void endGame(int) {
  g_stop_requested = 1;
  vt::GameManager::getInstance().setGameOver(true);
}

void catchStopSignals() {
  std::signal(SIGINT, endGame);
  std::signal(SIGTERM, endGame);
  // A stop sent while these signals were blocked (inherited that way, or
  // before the handlers existed) is delivered now, to the handler.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

// Exit statuses beyond 0.
const int EXIT_BAD_COMMAND_LINE = 2;
const int EXIT_REPLAY_DIFFERED = 3;

// Tells the person who asked for the replay how it went.
int reportReplay() {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  if (!recorder.isReplaying()) return 0;
  if (recorder.getDivergenceStep() >= 0) {
    std::printf("vantor: the replay differs from the recording from step %d on\n", recorder.getDivergenceStep());
    return EXIT_REPLAY_DIFFERED;
  }
  std::printf("vantor: the replay matched the recording (%d checks)\n", recorder.getChecksMatched());
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  CommandLine options;
  std::string error;
  if (options.parse(argc, argv, error) != 0 || options.apply(error) != 0) {
    std::fprintf(stderr, "vantor: %s\n%s\n", error.c_str(), CommandLine::USAGE);
    return EXIT_BAD_COMMAND_LINE;
  }
  // Made before the handlers, which must not be the first to construct it.
  vt::GameManager &game_manager = vt::GameManager::getInstance();
  catchStopSignals();

  int status = EXIT_SUCCESS;
  if (game_manager.startUp() != 0) {
    vt::LogManager::getInstance().writeLog("Error starting game manager!");
    status = EXIT_FAILURE;
  } else {
    vt::LogManager::getInstance().setFlush(true);
    if (g_stop_requested) game_manager.setGameOver(true);
    int missing = loadResources();
    if (missing > 0) {
      vt::LogManager::getInstance().writeLogAndStderr(
          "Error! %d of the game's %d sprites did not load. The game runs in a folder holding its data (sprites/, "
          "rooms/, sounds/), such as build/run.",
          missing, SPRITE_COUNT);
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
  if (status == EXIT_SUCCESS) status = reportReplay();
  vt::InputRecorder::getInstance().stop();
  game_manager.shutDown();
  return status;
}
