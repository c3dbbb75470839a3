#pragma once

#include "Color.h"
#include "Vector.h"

namespace vt {

enum ShapeType : int {
  UNDEFINED_SHAPE = -1,
  CIRCLE = 0,
  SQUARE = 1,
  TRIANGLE = 2,
};

/// A filled figure sized in pixels, drawn straight into the window. Shapes are
/// built after engine start-up: their default size comes from the cell size.
class Shape {
 public:
  Shape();

  /// Accepts UNDEFINED_SHAPE, CIRCLE, SQUARE and TRIANGLE only.
  void setType(ShapeType type);
  ShapeType getType() const;
  void setColor(Color color);
  Color getColor() const;
  void setSize(float size);
  float getSize() const;
  /// 0 transparent .. 255 opaque.
  void setOpacity(unsigned char opacity);
  unsigned char getOpacity() const;

  /// Draws the figure around a world position in cells.
  void draw(Vector world_pos);

 private:
  int m_color;
  unsigned char m_red;
  unsigned char m_green;
  unsigned char m_blue;
  int m_type;
  float m_size;
  unsigned char m_opacity;
};

}  // namespace vt
