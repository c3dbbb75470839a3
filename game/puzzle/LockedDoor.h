#pragma once

#include <string>

#include "Item.h"
#include "Vector.h"

// A door that a key opens for good; without a key it simply blocks.
class LockedDoor : public Item {
 public:
  LockedDoor(vt::Vector position, int index, std::string sprite);
  void activate() override;
};
