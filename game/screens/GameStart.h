#pragma once

#include "SaveGame.h"
#include "ViewObject.h"

namespace vt {
class Music;
}

// The title screen: P starts a game, C continues the saved one (offered
// only when a save reads back cleanly), Q quits.
class GameStart : public vt::ViewObject {
 public:
  GameStart();
  ~GameStart() override;
  int eventHandler(const vt::Event *event) override;
  int draw() override;

  // Creates the hero, the rooms and the displays, and hides the title. A
  // new game removes the save.
  void start();
  // Starts the saved game where it was left; -1 (nothing done) when there
  // is no save to continue.
  int continueGame();
  // True when C would continue a saved game.
  bool canContinue() const;

 private:
  // The game itself, from its first room or from a save.
  void begin(const SaveGame *save);

  vt::Music *m_music = nullptr;
  bool m_can_continue = false;
  SaveGame m_save;
};
