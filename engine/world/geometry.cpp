/*
 * Box tests are reduced to closed-interval tests on each axis, a box spanning from its corner by
 * its extents.
 */
#include "geometry.h"

#include <cmath>

namespace vt {

namespace {
bool extentsOverlap(float a_start, float a_extent, float b_start, float b_extent) {
  // Intervals meet when either one's start lies within the other: 0 to 3 and 3 to 5 pass through
  // the second test, since 3 <= 0 + 3.
  return (b_start <= a_start && a_start <= b_start + b_extent) ||
         (a_start <= b_start && b_start <= a_start + a_extent);
}
}  // namespace

bool boxIntersectsBox(Box a, Box b) {
  return extentsOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(), b.getHorizontal()) &&
         extentsOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(), b.getVertical());
}

bool boxContainsPosition(Box b, Vector p) {
  return valueInRange(p.getX(), b.getCorner().getX(), b.getCorner().getX() + b.getHorizontal()) &&
         valueInRange(p.getY(), b.getCorner().getY(), b.getCorner().getY() + b.getVertical());
}

float distance(Vector a, Vector b) {
  float dx = std::fabs(a.getX() - b.getX());
  float dy = std::fabs(a.getY() - b.getY());
  return std::sqrt(dx * dx + dy * dy);
}

// With min above max nothing passes, so a box of negative extent contains no position.
bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

}  // namespace vt
