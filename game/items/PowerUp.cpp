/*
 * Shows one of two powers and unloads itself at the hero's touch, which reaches activate() through
 * Item's collision handling.
 */
#include "PowerUp.h"

#include "EventUnload.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

PowerUp::PowerUp(vt::Vector position, int index, int variant) : m_variant(variant) {
  setType(POWER_UP_TYPE);
  // Any variant but the portal gun looks like the sword.
  showSprite(*this, variant == POWERUP_PORTAL_GUN ? "pu-portals" : "pu-sword");
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
}

PowerUp::~PowerUp() {}

// The hero grants itself the power from the same collision.
void PowerUp::activate() {
  if (m_variant == POWERUP_SWORD) playSound("equip-sword");
  broadcast(EventUnload(this));
}

int PowerUp::getVariant() const { return m_variant; }
