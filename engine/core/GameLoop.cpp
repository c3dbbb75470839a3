/*
 * Holds the function that yields the game loop, null until one is registered.
 */
#include "vantor/core/GameLoop.h"

namespace vt {

namespace {

GameLoop &(*g_loop)() = nullptr;

}  // namespace

void setGameLoop(GameLoop &(*loop)()) { g_loop = loop; }

GameLoop *gameLoop() { return g_loop != nullptr ? &g_loop() : nullptr; }

}  // namespace vt
