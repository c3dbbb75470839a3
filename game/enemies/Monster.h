#pragma once

#include "Enemy.h"
#include "Vector.h"

class Room;
class Portal;

// Charges along its row or column when the hero comes in line, and stops at
// the first thing in its way. It cannot hurt anyone.
class Monster : public Enemy {
 public:
  Monster(vt::Vector position, vt::Vector velocity, int index, Room *room);
  ~Monster() override;
  int eventHandler(const vt::Event *event) override;

  bool isCharging() const;
  // Leaves through the partner of the entered portal, as a new monster.
  void usePortal(Portal *entered);

 private:
  int handleDetect(const vt::Event *event);
  int handleChargingCollision(const vt::Event *event);
  void stopCharge();

  Room *m_room;
  bool m_charging;
  int m_wait;
  int m_wait_slowdown;
  // Set once it has gone through a portal: it waits to be deleted at the end
  // of the step, and a second touch of the portal in the same step (the
  // portal's own step and the monster's move both report it) must not send
  // another monster out.
  bool m_gone;
};
