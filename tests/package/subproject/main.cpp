// Starts the engine headless (the test names a configuration that says so),
// reads a setting back and stops it again.
#include <cstdio>

#include <vantor/vt.h>

#include "Config.h"

int main() {
  OutsideConfig own;
  vt::GameManager &game_manager = vt::GameManager::getInstance();
  if (game_manager.startUp() != 0) return 1;
  const bool headless = vt::Config::getInstance().getHeadless();
  game_manager.shutDown();
  std::printf("outside: lives %d, headless %d\n", own.lives, headless ? 1 : 0);
  return headless && own.lives == 3 ? 0 : 1;
}
