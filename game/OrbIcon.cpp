/*
 * Places an orb icon whose sprite depends on being collected.
 */
#include "OrbIcon.h"

OrbIcon::OrbIcon(vt::Vector position, bool collected) {
  setSprite(collected ? "orbicon-collected" : "orbicon");
  setPosition(position);
}

OrbIcon::~OrbIcon() {}
