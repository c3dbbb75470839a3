/*
 * Holds a figure's type, size, colour and opacity and draws it in the window. The setters only
 * store values; draw() converts the world position to pixels, fills in the shared figure and
 * passes it to the display backend.
 */
#include "vantor/display/Shape.h"


#include "vantor/core/Config.h"
#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

namespace {

// Every shape is drawn through this one figure; what one draw sets on it
// stays for the next.
ShapeFigure &sharedFigure() {
  // Built on the first draw, not at program start.
  static ShapeFigure figure;
  return figure;
}

}  // namespace

Shape::Shape()
    // Components start white, so that a shape made CUSTOM from the start is
    // drawn white.
    : m_color(WHITE), m_red(255), m_green(255), m_blue(255), m_type(CIRCLE), m_opacity(255) {
  // The default size is the cell's shorter side cut to whole pixels, then scaled: a cell of 10.6
  // by 20 at scale 2 gives 20.
  float cell = charHeight() > charWidth() ? charWidth() : charHeight();
  m_size = Config::getInstance().getFontScale() * static_cast<float>(static_cast<int>(cell));
}

void Shape::setType(ShapeType type) {
  // Adding 1 maps the valid types -1 to 2 onto 0 to 3, and the unsigned cast turns lower values
  // into huge ones, so one comparison covers both ends.
  if (static_cast<unsigned int>(type + 1) > 3) {
    LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.", static_cast<int>(type));
    return;
  }
  m_type = type;
}

void Shape::setColor(Color color) { m_color = color; }
Color Shape::getColor() const { return static_cast<Color>(m_color); }
void Shape::setSize(float size) { m_size = size; }
float Shape::getSize() const { return m_size; }
void Shape::setOpacity(unsigned char opacity) { m_opacity = opacity; }
unsigned char Shape::getOpacity() const { return m_opacity; }

void Shape::draw(Vector world_pos) {
  DisplayManager &display = DisplayManager::getInstance();
  if (!display.isDrawing()) {
    LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
    return;
  }
  Vector pixel = spacesToPixels(world_pos - display.getViewCorner());
  ShapeFigure &figure = sharedFigure();
  // CUSTOM skips the lookup and uses the stored components as they are.
  if (m_color != CUSTOM) colorToRGB(static_cast<Color>(m_color), m_red, m_green, m_blue);
  figure.fill.r = m_red;
  figure.fill.g = m_green;
  figure.fill.b = m_blue;
  figure.fill.a = m_opacity;
  float font_scale = Config::getInstance().getFontScale();
  switch (m_type) {
    case CIRCLE:
      // The corner count follows the size between 3 and 10: size 2 gives 3, 7.6 gives 7 and 40
      // gives 10.
      figure.points = m_size < 3 ? 3 : m_size > 10 ? 10 : static_cast<int>(m_size);
      figure.radius = m_size;
      figure.x = pixel.getX() - m_size / 2;
      figure.y = pixel.getY() - m_size / 2;
      break;
    case SQUARE:
      figure.points = 4;
      figure.radius = m_size / font_scale;
      // The four points are turned by 45 degrees, so the offsets differ from the other figures:
      // size 7 shifts x by +3.5 and y by -4.
      figure.rotation = 45;
      figure.x = pixel.getX() + m_size / 2;
      figure.y = pixel.getY() - m_size / 1.75f;
      break;
    case TRIANGLE:
      figure.points = 3;
      figure.radius = m_size / 2;
      figure.x = pixel.getX() - m_size / 2;
      figure.y = pixel.getY() - m_size / 2;
      break;
    default:
      break;
  }
  LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(), pixel.getY());
  display.getBackend()->drawShape(figure);
}

}  // namespace vt
