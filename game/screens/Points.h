#pragma once

#include "ViewObject.h"

// The "Keys" counter at the bottom right, below the room; it publishes the key count every step.
class Points : public vt::ViewObject {
 public:
  Points();
  ~Points() override;
  int eventHandler(const vt::Event *event) override;
};
