#pragma once

#include "ViewObject.h"

// The HUD's middle: what the hero carries (the sword, the portal gun, a
// cube), read from the hero every step.
class Inventory : public vt::ViewObject {
 public:
  Inventory();
  ~Inventory() override;
  int eventHandler(const vt::Event *event) override;
};

// What a hero with these carries, as the HUD shows it.
std::string carriedText(bool sword, bool portal_gun, bool cube);
