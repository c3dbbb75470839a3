#pragma once

#include "Item.h"
#include "Vector.h"

// A chest holding one orb.
class Chest : public Item {
 public:
  Chest(vt::Vector position, int index);
  void activate() override;
};
