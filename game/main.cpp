// The game's entry: start the engine, load the game's resources, show the
// title screen, run until game over, shut down.
#include <csignal>

#include "GameManager.h"
#include "GameStart.h"
#include "LogManager.h"
#include "resources.h"

namespace {

// SIGINT and SIGTERM end the run like closing the window does, so the log is
// closed properly.
void endGame(int) { vt::GameManager::getInstance().setGameOver(true); }

}  // namespace

int main(int, char **) {
  std::signal(SIGINT, endGame);
  std::signal(SIGTERM, endGame);

  vt::GameManager &game_manager = vt::GameManager::getInstance();
  if (game_manager.startUp() != 0) {
    vt::LogManager::getInstance().writeLog("Error starting game manager!");
  } else {
    vt::LogManager::getInstance().setFlush(true);
    loadResources();
    new GameStart();
    game_manager.run();
  }
  game_manager.shutDown();
  return 0;
}
