#pragma once

/// \file
/// The game loop as the layers below it see it.

namespace vt {

/// What the log, the world, input and path searches ask of the game loop: its
/// step count, its frame time, its random seed and whether the game is over.
/// They sit below the loop, so the loop registers itself (setGameLoop()) and
/// they find it through gameLoop() without knowing the game manager.
class GameLoop {
 public:
  virtual ~GameLoop() = default;
  /// Steps the loop has taken.
  virtual int getStepCount() const = 0;
  /// Target time of one step in milliseconds.
  virtual int getFrameTime() const = 0;
  /// The seed the game's random numbers started from, -1 before the loop started.
  virtual int getRandomSeed() const = 0;
  /// True once the loop is to stop.
  virtual bool getGameOver() const = 0;
  /// Stops the loop after its current step (or lets it run again with false).
  virtual void setGameOver(bool game_over = true) = 0;
};

/// Registers the game loop: `loop` is called whenever the loop is asked for,
/// so the loop may be created on first use, as the game manager is.
void setGameLoop(GameLoop &(*loop)());

/// The registered game loop, or nullptr in a program without one.
GameLoop *gameLoop();

}  // namespace vt
