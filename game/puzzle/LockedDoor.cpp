/*
 * Spends one key from the "Keys" view at the hero's touch and unloads itself; with a count of 0 or
 * less it stays shut.
 */
#include "LockedDoor.h"

#include "EventUnload.h"
#include "EventView.h"
#include "SharedCounts.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "resources.h"

LockedDoor::LockedDoor(vt::Vector position, int index, std::string sprite) {
  showSprite(*this, sprite);
  setType(LOCKED_DOOR_TYPE);
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
}

void LockedDoor::activate() {
  if (shared_key_count <= 0) return;
  broadcast(vt::EventView("Keys", -1, true));
  broadcast(EventUnload(this));
}
