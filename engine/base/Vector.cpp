/*
 * Computes lengths and normalizes in place, dividing only by a positive length to avoid 0/0.
 */
#include "vantor/base/Vector.h"

#include <cmath>

namespace vt {

float Vector::getMagnitude() const { return std::sqrt(m_x * m_x + m_y * m_y); }

void Vector::normalize() {
  float length = getMagnitude();
  if (length > 0) {
    m_x /= length;
    m_y /= length;
  }
}

}  // namespace vt
