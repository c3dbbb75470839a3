#include "Shape.h"

#include <SFML/Graphics.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "LogManager.h"
#include "WorldManager.h"

namespace vt {

namespace {

// Every shape is drawn through this one figure; what one draw sets on it
// stays for the next.
sf::CircleShape &sharedFigure() {
  static sf::CircleShape figure(0, 30);
  return figure;
}

}  // namespace

Shape::Shape()
    // Components start white, so that a shape made CUSTOM from the start is
    // drawn as CUSTOM converts to SFML.
    : m_color(WHITE), m_red(255), m_green(255), m_blue(255), m_type(CIRCLE), m_opacity(255) {
  float cell = charHeight() > charWidth() ? charWidth() : charHeight();
  m_size = Config::getInstance().getFontScale() * static_cast<float>(static_cast<int>(cell));
}

void Shape::setType(ShapeType type) {
  if (static_cast<unsigned int>(type + 1) > 3) {
    LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.", static_cast<int>(type));
    return;
  }
  m_type = type;
}

ShapeType Shape::getType() const { return static_cast<ShapeType>(m_type); }
void Shape::setColor(Color color) { m_color = color; }
Color Shape::getColor() const { return static_cast<Color>(m_color); }
void Shape::setSize(float size) { m_size = size; }
float Shape::getSize() const { return m_size; }
void Shape::setOpacity(unsigned char opacity) { m_opacity = opacity; }
unsigned char Shape::getOpacity() const { return m_opacity; }

void Shape::draw(Vector world_pos) {
  sf::RenderWindow *p_window = DisplayManager::getInstance().getWindow();
  if (p_window == nullptr) {
    LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
    return;
  }
  Vector pixel = spacesToPixels(worldToView(world_pos));
  sf::CircleShape &figure = sharedFigure();

  if (m_color != CUSTOM) colorToRGB(static_cast<Color>(m_color), m_red, m_green, m_blue);
  figure.setFillColor(sf::Color(m_red, m_green, m_blue, m_opacity));

  float font_scale = Config::getInstance().getFontScale();
  switch (m_type) {
    case CIRCLE: {
      std::size_t points = m_size < 3 ? 3 : m_size > 10 ? 10 : static_cast<std::size_t>(m_size);
      figure.setPointCount(points);
      figure.setRadius(m_size);
      figure.setPosition(pixel.getX() - m_size / 2, pixel.getY() - m_size / 2);
      break;
    }
    case SQUARE:
      figure.setPointCount(4);
      figure.setRadius(m_size / font_scale);
      figure.setRotation(45);
      figure.setPosition(pixel.getX() + m_size / 2, pixel.getY() - m_size / 1.75f);
      break;
    case TRIANGLE:
      figure.setPointCount(3);
      figure.setRadius(m_size / 2);
      figure.setPosition(pixel.getX() - m_size / 2, pixel.getY() - m_size / 2);
      break;
    default:
      break;
  }
  LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(), pixel.getY());
  p_window->draw(figure);
}

}  // namespace vt
