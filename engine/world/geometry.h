#pragma once
/// \file
/// Free functions over boxes and positions.

#include "Box.h"
#include "Vector.h"

namespace vt {

/// True when the boxes overlap or only touch; symmetric in its arguments.
bool boxIntersectsBox(Box a, Box b);

/// True when p lies inside b, edges included.
bool boxContainsPosition(Box b, Vector p);

/// The straight-line distance between two positions, in cells.
float distance(Vector a, Vector b);

/// min <= value <= max.
bool valueInRange(float value, float min, float max);

}  // namespace vt
