/*
 * Keeps the last reported mouse position as its own and draws a '+' there.
 */
#include "Reticle.h"

#include "DisplayManager.h"
#include "EventMouse.h"
#include "WorldManager.h"
#include "objectTypes.h"

Reticle::Reticle() {
  setType(RETICLE_TYPE);
  setSolidness(vt::SPECTRAL);
  setAltitude(vt::MAX_ALTITUDE);
  registerInterest(vt::MSE_EVENT);
  vt::Box boundary = vt::WorldManager::getInstance().getBoundary();
  // Whole numbers keep the start on a character cell: a width of 81 gives 40, not 40.5.
  int width = static_cast<int>(boundary.getHorizontal());
  int height = static_cast<int>(boundary.getVertical());
  setPosition(vt::Vector(static_cast<float>(width / 2), static_cast<float>(height / 2)));
}

int Reticle::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::MSE_EVENT) return 0;
  const vt::EventMouse *mouse = static_cast<const vt::EventMouse *>(event);
  // Clicks are left to the hero and do not make the reticle appear.
  if (mouse->getMouseAction() != vt::MOVED) return 0;
  setPosition(mouse->getMousePosition());
  m_placed = true;
  return 1;
}

int Reticle::draw() {
  if (!m_placed) return 0;
  return vt::DisplayManager::getInstance().drawCh(getPosition(), '+', vt::MAGENTA);
}
