#pragma once

#include "ViewObject.h"

// The "Orbs" counter at the bottom left, below the room; it publishes the orb count every step.
class HealthDisplay : public vt::ViewObject {
 public:
  HealthDisplay();
  ~HealthDisplay() override;
  int eventHandler(const vt::Event *event) override;
};
