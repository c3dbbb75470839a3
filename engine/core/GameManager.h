#pragma once

#include <atomic>
#include <string>

#include "Manager.h"

namespace vt {

// Engine version written in the start-up banner.
const float VANTOR_VERSION = 4.15f;

// Starts and stops every manager and runs the fixed-rate game loop.
class GameManager : public Manager {
 public:
  static GameManager &getInstance();

  bool isValid(std::string event_type) override;
  ~GameManager() override;
  // Reads the configuration and starts the managers in order; -1 on failure.
  int startUp() override;
  // Stops every manager in the reverse order, the log last.
  void shutDown() override;

  // Runs the loop until game over is set; the current iteration always
  // finishes, so a game over set before the call ends it after one iteration.
  void run();

  // Safe to call from a signal handler.
  void setGameOver(bool game_over = true);
  bool getGameOver() const;
  int getFrameTime() const;
  int getStepCount() const;
  /// The seed given to the random generator at start-up: the configured
  /// one, the time when that was 0, or -1 when the generator was left alone.
  int getRandomSeed() const;

 private:
  GameManager();
  void networkPhase(const class Clock &clock);

  std::atomic<bool> m_game_over;
  int m_frame_time;
  int m_step_count;
  int m_random_seed = -1;
};

}  // namespace vt
