#pragma once

#include "Enemy.h"
#include "Vector.h"

// Breakable grass: blocks the way until the sword cuts it, for good.
class Grass : public Enemy {
 public:
  Grass(vt::Vector position, int index);
  int eventHandler(const vt::Event *event) override;
};
