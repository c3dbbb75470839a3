#pragma once

#include "ViewObject.h"

// The HUD's middle: what the hero carries (the sword, the portal gun, a
// cube), read from the hero every step.
class Inventory : public vt::ViewObject {
 public:
  Inventory();
  ~Inventory() override;
  int eventHandler(const vt::Event *event) override;

 private:
  // What the text was last made from (sword, portal gun, cube as bits 0-2):
  // it is made again only when that changes.
  int m_shown = 0;
};

// What a hero with these carries, as the HUD shows it.
std::string carriedText(bool sword, bool portal_gun, bool cube);
