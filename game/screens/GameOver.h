#pragma once

#include "ViewObject.h"

// The end screen: shown for one pass of its animation, then the world is
// reset to a new title screen.
class GameOver : public vt::ViewObject {
 public:
  GameOver();
  ~GameOver() override;
  int eventHandler(const vt::Event *event) override;
  int draw() override;

 private:
  int m_time_to_live;
};
