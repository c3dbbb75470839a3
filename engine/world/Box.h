#pragma once

#include "Vector.h"

namespace vt {

// An axis-aligned rectangle: a top-left corner and extents to the right and down.
// Every test treats both edges as inside.
class Box {
 public:
  Box();
  Box(Vector corner, float horizontal, float vertical);

  Vector getCorner() const;
  void setCorner(Vector corner);
  float getHorizontal() const;
  void setHorizontal(float horizontal);
  float getVertical() const;
  void setVertical(float vertical);

  bool operator==(const Box &other) const;
  bool operator!=(const Box &other) const;

 private:
  Vector m_corner;
  float m_horizontal;
  float m_vertical;
};

}  // namespace vt
