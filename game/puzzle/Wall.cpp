/*
 * Chooses a piece's look from its kind, whether it takes portals and whether it lies in a block.
 * Room::load() gives each piece the wall type and hard solidness first, and setKind() then
 * replaces them for water and fizzlers, so it has to come after.
 */
#include "Wall.h"

#include "objectTypes.h"
#include "resources.h"

Wall::Wall(bool portalable) : m_kind(WALL_OTHER), m_portalable(portalable), m_in_block(false) {}

Wall::~Wall() {}

void Wall::setKind(int kind) {
  m_kind = kind;
  // Kinds 0 to 2 are plain walls; water, fizzlers and portalable pieces keep their own sprites
  // even in a block.
  if (m_in_block && !m_portalable && kind <= WALL_OTHER) {
    showSprite(*this, "n_1");
    return;
  }
  switch (kind) {
    case WALL_HORIZONTAL:
      showSprite(*this, m_portalable ? "h_1_p" : "h_1");
      break;
    case WALL_VERTICAL:
      showSprite(*this, m_portalable ? "v_1_p" : "v_1");
      break;
    case WALL_OTHER:
      showSprite(*this, m_portalable ? "n_1_p" : "n_1");
      break;
    case WALL_WATER:
      setType(WATER_TYPE);
      setSolidness(vt::HARD);
      setAltitude(0);
      showSprite(*this, "water_tile");
      break;
    case WALL_FIZZLER:
    case WALL_FIZZLER_V:
      setType(FIZZLER_TYPE);
      setSolidness(vt::SOFT);
      setAltitude(0);
      showSprite(*this, kind == WALL_FIZZLER ? "fizzler" : "fizzler-v");
      break;
    // An unknown kind is stored, but type and sprite stay as they were.
    default:
      break;
  }
}

void Wall::setInBlock(bool in_block) { m_in_block = in_block; }

int Wall::getKind() const { return m_kind; }
bool Wall::isPortalable() const { return m_portalable; }
