#pragma once
/// \file
/// Vector, a position or displacement in cells.

// The accessors and arithmetic are defined here: they run for every object
// in every walk of the world, too small to be worth a call.

namespace vt {

/// A pair of floats in cells: x to the right, y downward.
class Vector {
 public:
  /// The zero vector.
  Vector() : m_x(0), m_y(0) {}
  /// The vector (x, y), in cells.
  Vector(float x, float y) : m_x(x), m_y(y) {}

  /// Horizontal component, cells to the right.
  float getX() const { return m_x; }
  /// Vertical component, cells downward.
  float getY() const { return m_y; }
  /// Sets the horizontal component.
  void setX(float x) { m_x = x; }
  /// Sets the vertical component.
  void setY(float y) { m_y = y; }
  /// Sets both components.
  void setXY(float x, float y) {
    m_x = x;
    m_y = y;
  }

  /// The length, sqrt(x*x + y*y).
  float getMagnitude() const;
  /// Unit length when the magnitude is positive; the zero vector stays zero.
  void normalize();
  /// Multiplies both components by s.
  void scale(float s) {
    m_x *= s;
    m_y *= s;
  }

  /// Component-wise sum.
  Vector operator+(const Vector &other) const { return Vector(m_x + other.m_x, m_y + other.m_y); }
  /// Component-wise difference.
  Vector operator-(const Vector &other) const { return Vector(m_x - other.m_x, m_y - other.m_y); }
  /// Adds other to this vector.
  Vector &operator+=(const Vector &other) {
    m_x += other.m_x;
    m_y += other.m_y;
    return *this;
  }
  /// Exact comparison of both components (no tolerance).
  bool operator==(const Vector &other) const { return m_x == other.m_x && m_y == other.m_y; }
  /// True when a component differs.
  bool operator!=(const Vector &other) const { return !(*this == other); }

 private:
  float m_x;
  float m_y;
};

}  // namespace vt
