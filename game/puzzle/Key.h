#pragma once

#include "Item.h"
#include "Vector.h"

// A key: touching it adds one to the "Keys" display and removes it for good.
class Key : public Item {
 public:
  Key(vt::Vector position, int index);
  void activate() override;
};
