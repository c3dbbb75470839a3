#pragma once

#include "Item.h"
#include "Vector.h"

const int POWERUP_PORTAL_GUN = 0;
const int POWERUP_SWORD = 1;

// The portal gun or the sword, lying in a room until the hero takes it.
class PowerUp : public Item {
 public:
  PowerUp(vt::Vector position, int index, int variant);
  ~PowerUp() override;
  void activate() override;
  int getVariant() const;

 private:
  int m_variant;
};
