#pragma once

#include "ViewObject.h"

namespace vt {
class Music;
}

// The title screen: P starts a game, Q quits.
class GameStart : public vt::ViewObject {
 public:
  GameStart();
  ~GameStart() override;
  int eventHandler(const vt::Event *event) override;
  int draw() override;

  // Creates the hero, the rooms and the displays, and hides the title.
  void start();

 private:
  vt::Music *m_music = nullptr;
};
