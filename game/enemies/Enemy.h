#pragma once

#include "Item.h"

// Base of monsters, arrows and grass: re-tests its place every step, so what
// it stands on (a button) feels it.
class Enemy : public Item {
 public:
  Enemy();
  ~Enemy() override;
  int eventHandler(const vt::Event *event) override;

 protected:
  int getHitCountdown() const;
  void startHitCountdown();

 private:
  int m_hit_slowdown;
  int m_hit_countdown;
};
