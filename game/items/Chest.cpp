/*
 * When activated, raises the "Orbs" display by one, then has the hero's room forget the chest
 * through the unload event.
 */
#include "Chest.h"

#include "EventUnload.h"
#include "EventView.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Chest::Chest(vt::Vector position, int index) {
  showSprite(*this, "chest");
  setType(CHEST_TYPE);
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
}

void Chest::activate() {
  playSound("equip-orb");
  broadcast(vt::EventView("Orbs", 1, true));
  broadcast(EventUnload(this));
}
