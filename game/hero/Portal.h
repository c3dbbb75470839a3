#pragma once

#include "Object.h"
#include "Vector.h"

// Where a portal sits relative to its wall.
const int PORTAL_BELOW = 1;
const int PORTAL_ABOVE = 2;
const int PORTAL_LEFT = 3;
const int PORTAL_RIGHT = 4;

// One end of the hero's pair of portals.
class Portal : public vt::Object {
 public:
  // Replaces previous, the hero's old portal of the same colour, if any.
  Portal(vt::Vector position, Portal *previous, bool blue, int side);
  ~Portal() override;
  int eventHandler(const vt::Event *event) override;

  bool isBlue() const;
  Portal *getPartner() const;
  void setPartner(Portal *partner);
  int getSide() const;
  // The unit step away from the portal's wall: the way things leave it.
  vt::Vector exitDirection() const;
  bool isVertical() const;
  // False once the portal touched water: nothing comes out of it then.
  bool isUsable() const;

 private:
  bool m_blue;
  Portal *m_partner;
  int m_side;
  bool m_usable;
};
