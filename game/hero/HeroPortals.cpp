// The hero's two portals: opened by his shots, used by walking into them.
#include "Hero.h"

#include "LogManager.h"
#include "Portal.h"
#include "WorldManager.h"

void Hero::dropPortals(bool red_first) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  Portal *first = red_first ? m_red_portal : m_blue_portal;
  Portal *second = red_first ? m_blue_portal : m_red_portal;
  if (first != nullptr) world.markForDelete(first);
  if (second != nullptr) world.markForDelete(second);
  m_blue_portal = nullptr;
  m_red_portal = nullptr;
}

void Hero::usePortal(Portal *entered) {
  vt::LogManager &log = vt::LogManager::getInstance();
  log.writeLog("using portal");
  if (m_portal_countdown > 0) return;
  m_portal_countdown = m_portal_slowdown;
  Portal *destination = entered->isBlue() ? m_red_portal : m_blue_portal;
  if (destination == nullptr || !destination->isUsable()) return;
  // Something hard stands on the other portal (a monster, a cube): the hero
  // would land inside it, so it does not go.
  if (hardAt(this, destination->getPosition(), destination) != nullptr) return;
  // Portals open only inside a room; should one ever stand beyond its walls,
  // the hero stays where he is rather than stand where no key moves him.
  if (sideCrossed(vt::getWorldBox(this, destination->getPosition())) != NO_SIDE) return;
  log.writeLog(entered->isBlue() ? "blue" : "red");
  setPosition(destination->getPosition());
  destination->setSolidness(vt::SOFT);
}

Portal *Hero::getPortal(bool blue) const { return blue ? m_blue_portal : m_red_portal; }

Portal *Hero::openPortal(vt::Vector where, bool blue, int side) {
  Portal *&mine = blue ? m_blue_portal : m_red_portal;
  Portal *other = blue ? m_red_portal : m_blue_portal;
  mine = new Portal(where, mine, blue, side);
  mine->setPartner(other);
  if (other != nullptr) other->setPartner(mine);
  return mine;
}
