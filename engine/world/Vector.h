#pragma once
/// \file
/// Vector, a position or displacement in cells.

namespace vt {

/// A pair of floats in cells: x to the right, y downward.
class Vector {
 public:
  /// The zero vector.
  Vector();
  /// The vector (x, y), in cells.
  Vector(float x, float y);

  /// Horizontal component, cells to the right.
  float getX() const;
  /// Vertical component, cells downward.
  float getY() const;
  /// Sets the horizontal component.
  void setX(float x);
  /// Sets the vertical component.
  void setY(float y);
  /// Sets both components.
  void setXY(float x, float y);

  /// The length, sqrt(x*x + y*y).
  float getMagnitude() const;
  /// Unit length when the magnitude is positive; the zero vector stays zero.
  void normalize();
  /// Multiplies both components by s.
  void scale(float s);

  /// Component-wise sum.
  Vector operator+(const Vector &other) const;
  /// Component-wise difference.
  Vector operator-(const Vector &other) const;
  /// Adds other to this vector.
  Vector &operator+=(const Vector &other);
  /// Exact comparison of both components (no tolerance).
  bool operator==(const Vector &other) const;
  /// True when a component differs.
  bool operator!=(const Vector &other) const;

 private:
  float m_x;
  float m_y;
};

}  // namespace vt
