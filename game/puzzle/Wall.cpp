#include "Wall.h"

#include "objectTypes.h"
#include "resources.h"

Wall::Wall(bool portalable) : m_kind(WALL_OTHER), m_portalable(portalable) {}

Wall::~Wall() {}

void Wall::setKind(int kind) {
  m_kind = kind;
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
    default:
      break;
  }
}

int Wall::getKind() const { return m_kind; }
bool Wall::isPortalable() const { return m_portalable; }
