/*
 * Compares boxes by exact float equality, so extents that differ only by rounding count as
 * unequal.
 */
#include "vantor/base/Box.h"

namespace vt {

bool Box::operator==(const Box &other) const {
  return m_corner == other.m_corner && m_horizontal == other.m_horizontal && m_vertical == other.m_vertical;
}
bool Box::operator!=(const Box &other) const { return !(*this == other); }

}  // namespace vt
