#pragma once
/// \file
/// Frame, one picture of a sprite.

#include <cstddef>
#include <string>

#include "vantor/base/Vector.h"
#include "vantor/core/Color.h"

namespace vt {

/// One picture of a sprite: width x height characters, row after row, top row
/// first. The empty frame (0 x 0, no characters) stands in where there is none.
class Frame {
 public:
  /// The empty frame: 0 x 0, no characters.
  Frame();
  /// A frame of width x height cells from characters, row after row (width * height characters).
  Frame(int width, int height, std::string characters);

  /// Width in cells.
  int getWidth() const;
  /// Height in cells.
  int getHeight() const;
  /// The characters, row after row.
  const std::string &getString() const;

  /// Draws the frame centred on a world position, skipping cells that hold the
  /// transparent character (0: none). -1 as soon as the display refuses a cell.
  int draw(Vector position, Color color, char transparent) const;
  /// Whether draw() would draw at least one cell: one within the frame's size
  /// that does not hold the transparent character (0: none).
  bool hasDrawnCell(char transparent) const {
    if (m_width <= 0 || m_height <= 0) return false;
    std::size_t cells = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    if (cells > m_characters.size()) cells = m_characters.size();
    for (std::size_t at = 0; at < cells; at++)
      if (transparent == 0 || m_characters[at] != transparent) return true;
    return false;
  }

 private:
  int m_width;
  int m_height;
  std::string m_characters;
};

}  // namespace vt
