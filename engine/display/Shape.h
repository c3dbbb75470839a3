#pragma once
/// \file
/// Shape, a filled figure drawn with an object.

#include "vantor/base/Vector.h"
#include "vantor/core/Color.h"

namespace vt {

/// The figures a Shape can draw.
enum ShapeType : int {
  UNDEFINED_SHAPE = -1,  ///< no shape: nothing is drawn
  CIRCLE = 0,  ///< a filled circle of the shape's size
  SQUARE = 1,  ///< a filled square of the shape's size
  TRIANGLE = 2,  ///< a filled triangle of the shape's size
};

/// A filled figure sized in pixels, drawn straight into the window. Shapes are
/// built after engine start-up: their default size comes from the cell size.
class Shape {
 public:
  Shape();

  /// Accepts UNDEFINED_SHAPE, CIRCLE, SQUARE and TRIANGLE only.
  void setType(ShapeType type);
  /// CIRCLE, SQUARE, TRIANGLE or UNDEFINED_SHAPE (none).
  ShapeType getType() const { return static_cast<ShapeType>(m_type); }
  /// Sets the fill colour.
  void setColor(Color color);
  /// The fill colour.
  Color getColor() const;
  /// Sets the size, in pixels.
  void setSize(float size);
  /// The size, in pixels.
  float getSize() const;
  /// 0 transparent .. 255 opaque.
  void setOpacity(unsigned char opacity);
  /// 0 transparent .. 255 opaque.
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
