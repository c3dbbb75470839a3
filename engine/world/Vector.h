#pragma once

namespace vt {

// A pair of floats in cells: x to the right, y downward.
class Vector {
 public:
  Vector();
  Vector(float x, float y);

  float getX() const;
  float getY() const;
  void setX(float x);
  void setY(float y);
  void setXY(float x, float y);

  float getMagnitude() const;
  // Unit length when the magnitude is positive; the zero vector stays zero.
  void normalize();
  void scale(float s);

  Vector operator+(const Vector &other) const;
  Vector operator-(const Vector &other) const;
  Vector &operator+=(const Vector &other);
  bool operator==(const Vector &other) const;
  bool operator!=(const Vector &other) const;

 private:
  float m_x;
  float m_y;
};

}  // namespace vt
