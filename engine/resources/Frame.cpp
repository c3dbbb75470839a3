#include "vantor/resources/Frame.h"

#include <utility>

#include "vantor/display/DisplayManager.h"

namespace vt {

Frame::Frame() : m_width(0), m_height(0) {}

Frame::Frame(int width, int height, std::string characters)
    : m_width(width), m_height(height), m_characters(std::move(characters)) {}

int Frame::getWidth() const { return m_width; }
int Frame::getHeight() const { return m_height; }
const std::string &Frame::getString() const { return m_characters; }

int Frame::draw(Vector position, Color color, char transparent) const {
  if (m_characters.empty()) return 0;
  // Centre the frame on the position: an odd size puts the middle cell on it.
  float x_offset = static_cast<float>(m_width - 1) * 0.5f;
  float y_offset = static_cast<float>(m_height - 1) * 0.5f;
  DisplayManager &display = DisplayManager::getInstance();
  for (int y = 0; y < m_height; y++) {
    for (int x = 0; x < m_width; x++) {
      std::size_t at = static_cast<std::size_t>(y * m_width + x);
      // A frame built by hand may hold fewer characters than its size says.
      if (at >= m_characters.size()) return 0;
      char c = m_characters[at];
      if (transparent != 0 && c == transparent) continue;
      Vector cell(position.getX() + static_cast<float>(x) - x_offset, position.getY() + static_cast<float>(y) - y_offset);
      if (display.drawCh(cell, c, color) != 0) return -1;
    }
  }
  return 0;
}

}  // namespace vt
