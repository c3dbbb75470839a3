/*
 * Tests ranges and boxes with both ends included, and measures distances.
 */
#include "vantor/base/geometry.h"

#include <cmath>

namespace vt {

bool boxContainsPosition(Box b, Vector p) {
  // A box at x 2 and 3 wide holds x from 2 to 5; a negative extent holds nothing.
  return valueInRange(p.getX(), b.getCorner().getX(), b.getCorner().getX() + b.getHorizontal()) &&
         valueInRange(p.getY(), b.getCorner().getY(), b.getCorner().getY() + b.getVertical());
}

float distance(Vector a, Vector b) {
  float dx = std::fabs(a.getX() - b.getX());
  float dy = std::fabs(a.getY() - b.getY());
  return std::sqrt(dx * dx + dy * dy);
}

bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

}  // namespace vt
