/*
 * Copies the view's own value into shared_key_count at each step and marks itself for deletion on
 * a death.
 */
#include "Points.h"

#include "EventDeath.h"
#include "SharedCounts.h"
#include "WorldManager.h"

Points::Points() {
  setViewString("Keys");
  setLocation(vt::BOTTOM_RIGHT);
  setColor(vt::YELLOW);
  setBorder(false);
  registerInterest(vt::STEP_EVENT);
  registerInterest(DEATH_EVENT);
}

Points::~Points() {}

int Points::eventHandler(const vt::Event *event) {
  // An event the base class handles ends here.
  if (ViewObject::eventHandler(event) == 1) return 1;
  if (event->getType() == vt::STEP_EVENT) {
    shared_key_count = getValue();
    return 1;
  }
  if (event->getType() == DEATH_EVENT) vt::WorldManager::getInstance().markForDelete(this);
  return 0;
}
