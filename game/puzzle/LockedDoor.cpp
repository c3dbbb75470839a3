#include "LockedDoor.h"

#include "EventUnload.h"
#include "EventView.h"
#include "SharedCounts.h"
#include "broadcast.h"
#include "resources.h"

LockedDoor::LockedDoor(vt::Vector position, int index, std::string sprite) {
  showSprite(*this, sprite);
  setType("Locked Door");
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
}

void LockedDoor::activate() {
  if (shared_key_count <= 0) return;
  broadcast(vt::EventView("Keys", -1, true));
  broadcast(EventUnload(this));
}
