#pragma once

#include "Item.h"
#include "Vector.h"

class Room;

// Shoots an arrow at the hero when it is roughly in line, at most once every
// 45 steps.
class Turret : public Item {
 public:
  Turret(vt::Vector position, Room *room);
  ~Turret() override;
  int eventHandler(const vt::Event *event) override;

 private:
  Room *m_room;
  int m_shot_countdown;
  int m_shot_slowdown;
};
