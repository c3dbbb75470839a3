#pragma once

#include "Item.h"
#include "Vector.h"

// One of the five orb slots shown beside the exit door.
class OrbIcon : public Item {
 public:
  OrbIcon(vt::Vector position, bool collected);
  ~OrbIcon() override;
};
