// The program: starts the engine, runs the game loop, shuts down.
#include <csignal>

#include "vt.h"

namespace {

// SIGINT and SIGTERM end the run like closing the window does, so the log
// is closed properly.
void endGame(int) { vt::GameManager::getInstance().setGameOver(true); }

}  // namespace

int main(int, char **) {
  std::signal(SIGINT, endGame);
  std::signal(SIGTERM, endGame);

  vt::GameManager &game_manager = vt::GameManager::getInstance();
  if (game_manager.startUp() == 0) {
    vt::LogManager::getInstance().setFlush(true);
    game_manager.run();
  } else {
    vt::LogManager::getInstance().writeLog("Error starting game manager!");
  }
  game_manager.shutDown();
  return 0;
}
