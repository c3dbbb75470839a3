#pragma once
/// \file
/// Box, the axis-aligned rectangle of extents and collisions.

#include "vantor/base/Vector.h"

// The accessors are defined here: they run for every object in every walk of
// the world, too small to be worth a call.

namespace vt {

/// An axis-aligned rectangle: a top-left corner and extents to the right and down.
/// Every test treats both edges as inside.
class Box {
 public:
  /// A box of no extent at (0, 0).
  Box() : m_corner(), m_horizontal(0), m_vertical(0) {}
  /// A box with its top-left corner at corner, horizontal cells wide and
  /// vertical cells high.
  Box(Vector corner, float horizontal, float vertical)
      : m_corner(corner), m_horizontal(horizontal), m_vertical(vertical) {}

  /// The top-left corner, in cells.
  Vector getCorner() const { return m_corner; }
  /// Moves the box so that its top-left corner is at corner (cells).
  void setCorner(Vector corner) { m_corner = corner; }
  /// The width in cells.
  float getHorizontal() const { return m_horizontal; }
  /// Sets the width in cells.
  void setHorizontal(float horizontal) { m_horizontal = horizontal; }
  /// The height in cells.
  float getVertical() const { return m_vertical; }
  /// Sets the height in cells.
  void setVertical(float vertical) { m_vertical = vertical; }

  /// True when corner and both extents are exactly equal.
  bool operator==(const Box &other) const;
  /// True when corner or an extent differ.
  bool operator!=(const Box &other) const;

 private:
  Vector m_corner;
  float m_horizontal;
  float m_vertical;
};

}  // namespace vt
