/*
 * Float arithmetic for positions and displacements: the binary operators return new vectors, while
 * normalize(), scale() and += change the vector in place.
 */
#include "Vector.h"

#include <cmath>

namespace vt {

Vector::Vector() : m_x(0), m_y(0) {}
Vector::Vector(float x, float y) : m_x(x), m_y(y) {}

float Vector::getX() const { return m_x; }
float Vector::getY() const { return m_y; }
void Vector::setX(float x) { m_x = x; }
void Vector::setY(float y) { m_y = y; }
void Vector::setXY(float x, float y) {
  m_x = x;
  m_y = y;
}

float Vector::getMagnitude() const { return std::sqrt(m_x * m_x + m_y * m_y); }

void Vector::normalize() {
  float length = getMagnitude();
  // Guards the division: a zero vector would otherwise turn into NaN. (3, 4) has length 5 and
  // becomes (0.6, 0.8).
  if (length > 0) {
    m_x /= length;
    m_y /= length;
  }
}

void Vector::scale(float s) {
  m_x *= s;
  m_y *= s;
}

Vector Vector::operator+(const Vector &other) const { return Vector(m_x + other.m_x, m_y + other.m_y); }
Vector Vector::operator-(const Vector &other) const { return Vector(m_x - other.m_x, m_y - other.m_y); }

Vector &Vector::operator+=(const Vector &other) {
  m_x += other.m_x;
  m_y += other.m_y;
  return *this;
}

bool Vector::operator==(const Vector &other) const { return m_x == other.m_x && m_y == other.m_y; }
// Defined through ==, so the two stay opposite; a NaN component makes a vector unequal even to
// itself.
bool Vector::operator!=(const Vector &other) const { return !(*this == other); }

}  // namespace vt
