#pragma once

#include "Facing.h"
#include "Object.h"
#include "Vector.h"

class Hero;

// One sword stroke beside the hero, lasting 15 steps where it was made.
class Sword : public vt::Object {
 public:
  Sword(Hero *hero, Facing facing);
  ~Sword() override;
  int eventHandler(const vt::Event *event) override;

 private:
  Hero *m_hero;
  Facing m_facing;
  int m_lifetime;
  vt::Vector m_offset;
};
