#pragma once
/// \file
/// The game manager: engine start-up, the game loop and shut-down.

#include <atomic>
#include <string>

#include "vantor/base/version.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/Manager.h"

namespace vt {

/// Engine version written in the start-up banner: major.minor as a float
/// (4.15). The preprocessor has it in version.h.
constexpr float VANTOR_VERSION = VANTOR_VERSION_MAJOR + VANTOR_VERSION_MINOR / 100.0f;

/// Starts and stops every manager and runs the fixed-rate game loop.
class GameManager : public Manager, public GameLoop {
 public:
  /// The one game manager, created on first use.
  static GameManager &getInstance();

  /// Only STEP_EVENT ("vt-step") may be registered with the game manager.
  bool isValid(std::string event_type) override;
  /// Does nothing: call shutDown() before the program ends.
  ~GameManager() override;
  /// Reads the configuration, then starts the log, display, input, network
  /// (when enabled), resource, world and path managers in that order, and sets
  /// the world boundary and view to the window size in cells. 0 on success;
  /// -1 when a manager fails to start (the reason is in the log).
  int startUp() override;
  /// Stops every manager in the reverse order, the log last.
  void shutDown() override;

  /// Runs the game loop until game over is set, starting with game over
  /// cleared and the step count at 0, so a game over set before the call has
  /// no effect and run() may be called again. A stop requested with
  /// requestStop() (or by a signal caught by catchStopSignals()) is kept
  /// instead: run() then ends after its first iteration. Each iteration lasts
  /// the configured frame time (milliseconds).
  void run();

  /// Ends run() after the current iteration. Safe to call from a signal handler.
  void setGameOver(bool game_over = true) override;
  /// Asks the game to end: sets game over, and keeps the request until
  /// shutDown(), so that a stop asked for during startUp() or while the game
  /// loads still ends the next run() after its first iteration. Safe to call
  /// from a signal handler.
  void requestStop();
  /// True once requestStop() was called (or a caught signal arrived) since
  /// the last shutDown().
  bool getStopRequested() const;
  /// Makes SIGINT (Ctrl+C) and SIGTERM end the game as closing the window
  /// does, through requestStop(): run() finishes its iteration and returns,
  /// and shutDown() closes the log properly. Call it before startUp(); a
  /// signal that was blocked until then is delivered at once. on_signal, when
  /// given, is called next with the signal's number, from the signal handler:
  /// it may only do what is safe there (set a flag). shutDown() puts back what
  /// the signals did before. 0, or -1 when the handlers could not be set.
  int catchStopSignals(void (*on_signal)(int) = nullptr);
  /// True once game over is set.
  bool getGameOver() const override;
  /// The target duration of one loop iteration, in milliseconds.
  int getFrameTime() const override;
  /// The number of loop iterations completed since run() started.
  int getStepCount() const override;
  /// The seed given to the random generator at start-up: the configured
  /// one, the time when that was 0, or -1 when the generator was left alone.
  int getRandomSeed() const override;

 private:
  GameManager();
  void networkPhase(const class Clock &clock);

  std::atomic<bool> m_game_over;
  std::atomic<bool> m_stop_requested;
  bool m_catching_signals = false;
  int m_frame_time;
  int m_step_count;
  int m_random_seed = -1;
};

}  // namespace vt
