/*
 * Places one end of the portal pair and keeps testing what it touches: each step it moves onto its
 * own position, and the collisions this reports tell it about water. Hero::openPortal() links the
 * partners after construction, and Hero::usePortal() reads the colour and the usable flag.
 */
#include "Portal.h"

#include "Item.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Portal::Portal(vt::Vector position, Portal *previous, bool blue, int side)
    : m_blue(blue), m_partner(nullptr), m_side(side), m_usable(true) {
  setSolidness(vt::HARD);
  setPosition(position);
  registerInterest(vt::STEP_EVENT);
  setAltitude(0);
  setType(PORTAL_TYPE);
  vt::LogManager::getInstance().writeLog("making portal");
  showSprite(*this, blue ? "blue-portal" : "red-portal");
  playSound("blue-portal-open");
  // openPortal() overwrites the hero's pointer to the old portal, so it has to be marked here.
  if (previous != nullptr) vt::WorldManager::getInstance().markForDelete(previous);
}

Portal::~Portal() {}

int Portal::eventHandler(const vt::Event *event) {
  if (event->getType() == vt::STEP_EVENT) {
    vt::WorldManager::getInstance().moveObject(this, getPosition());
    return 1;
  }
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  // A portal on water is unusable for good, so it stops re-testing.
  if (collisionInvolves(event, WATER_TYPE)) {
    // The hero can still enter this portal: usePortal() tests only the destination's flag.
    m_usable = false;
    unregisterInterest(vt::STEP_EVENT);
  }
  return 1;
}

bool Portal::isBlue() const { return m_blue; }
Portal *Portal::getPartner() const { return m_partner; }
void Portal::setPartner(Portal *partner) { m_partner = partner; }
int Portal::getSide() const { return m_side; }

// Y grows downwards, so below the wall is +1. PORTAL_RIGHT takes the default branch.
vt::Vector Portal::exitDirection() const {
  switch (m_side) {
    case PORTAL_BELOW:
      return vt::Vector(0, 1);
    case PORTAL_ABOVE:
      return vt::Vector(0, -1);
    case PORTAL_LEFT:
      return vt::Vector(-1, 0);
    default:
      return vt::Vector(1, 0);
  }
}

// A portal below or above a horizontal wall sends things out vertically.
bool Portal::isVertical() const { return m_side == PORTAL_BELOW || m_side == PORTAL_ABOVE; }
bool Portal::isUsable() const { return m_usable; }
