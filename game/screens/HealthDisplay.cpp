/*
 * Shows the orb count and copies the display's own value into shared_orb_count on the steps it
 * handles.
 */
#include "HealthDisplay.h"

#include "SharedCounts.h"

HealthDisplay::HealthDisplay() {
  setViewString("Orbs");
  setLocation(vt::BOTTOM_LEFT);
  setColor(vt::YELLOW);
  setBorder(false);
  registerInterest(vt::STEP_EVENT);
}

HealthDisplay::~HealthDisplay() {}

int HealthDisplay::eventHandler(const vt::Event *event) {
  // The base class goes first; an event it answers with 1 never reaches the publishing below.
  if (ViewObject::eventHandler(event) == 1) return 1;
  if (event->getType() == vt::STEP_EVENT) {
    shared_orb_count = getValue();
    return 1;
  }
  return 0;
}
