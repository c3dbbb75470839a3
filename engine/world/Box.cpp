/*
 * Holds a corner and two extents exactly as given: nothing is clamped or reordered, so a negative
 * extent stays negative.
 */
#include "Box.h"

namespace vt {

Box::Box() : m_corner(), m_horizontal(0), m_vertical(0) {}
Box::Box(Vector corner, float horizontal, float vertical)
    : m_corner(corner), m_horizontal(horizontal), m_vertical(vertical) {}

Vector Box::getCorner() const { return m_corner; }
void Box::setCorner(Vector corner) { m_corner = corner; }
float Box::getHorizontal() const { return m_horizontal; }
void Box::setHorizontal(float horizontal) { m_horizontal = horizontal; }
float Box::getVertical() const { return m_vertical; }
void Box::setVertical(float vertical) { m_vertical = vertical; }

// Extents are compared exactly, with no tolerance: Object::setBox() returns early on equality, so
// even a tiny difference makes it refile the object.
bool Box::operator==(const Box &other) const {
  return m_corner == other.m_corner && m_horizontal == other.m_horizontal && m_vertical == other.m_vertical;
}
bool Box::operator!=(const Box &other) const { return !(*this == other); }

}  // namespace vt
