#pragma once
/// \file
/// Free functions over boxes and positions.

#include "vantor/base/Box.h"
#include "vantor/base/Vector.h"

namespace vt {

/// True when the boxes overlap or only touch; symmetric in its arguments.
/// (Defined here: collisions and drawing ask it for every object they walk.)
inline bool boxIntersectsBox(Box a, Box b) {
  float ax = a.getCorner().getX(), ay = a.getCorner().getY();
  float bx = b.getCorner().getX(), by = b.getCorner().getY();
  return ((bx <= ax && ax <= bx + b.getHorizontal()) || (ax <= bx && bx <= ax + a.getHorizontal())) &&
         ((by <= ay && ay <= by + b.getVertical()) || (ay <= by && by <= ay + a.getVertical()));
}

/// True when p lies inside b, edges included.
bool boxContainsPosition(Box b, Vector p);

/// The straight-line distance between two positions, in cells.
float distance(Vector a, Vector b);

/// min <= value <= max.
bool valueInRange(float value, float min, float max);

}  // namespace vt
