/*
 * Picks its sprite once, at construction, from the collected flag.
 */
#include "OrbIcon.h"

#include "resources.h"

OrbIcon::OrbIcon(vt::Vector position, bool collected) {
  showSprite(*this, collected ? "orbicon-collected" : "orbicon");
  setPosition(position);
}

OrbIcon::~OrbIcon() {}
