/*
 * Answers the hero's touch by playing a sound, sending +1 to the "Keys" view and unloading itself.
 */
#include "Key.h"

#include "EventUnload.h"
#include "EventView.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Key::Key(vt::Vector position, int index) {
  showSprite(*this, "key");
  setType(KEY_TYPE);
  setPosition(position);
  setSolidness(vt::HARD);
  setIndex(index);
}

void Key::activate() {
  playSound("keys");
  broadcast(vt::EventView("Keys", 1, true));
  broadcast(EventUnload(this));
}
