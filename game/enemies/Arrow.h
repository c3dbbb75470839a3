#pragma once

#include "Enemy.h"
#include "Vector.h"

class Room;
class Portal;

// A turret's arrow: flies straight, latches buttons, passes through portals.
class Arrow : public Enemy {
 public:
  Arrow(vt::Vector velocity, vt::Vector position, Room *room);
  ~Arrow() override;
  int eventHandler(const vt::Event *event) override;
  // Sends a new arrow out of the partner of the entered portal.
  void usePortal(Portal *entered);

 private:
  void vanish();
  Room *m_room;
  // Set when it vanishes (into a portal, or against something): later
  // collisions in the same step are ignored, so a portal sends one arrow out.
  bool m_gone = false;
};
