#pragma once

#include <vector>

#include <SFML/Graphics.hpp>

#include "CharacterBatch.h"
#include "SfmlDisplay.h"

namespace vt_test {

// Characters drawn the straightforward way: for each, a cell-sized rectangle
// of the background colour, then a one-character bold text, each its own draw
// call. The engine's batched drawing must give the same pixels. Style, cell
// and font file come from the running engine's configuration.
class ReferenceDrawing {
 public:
  ReferenceDrawing();

  void draw(sf::RenderTarget &target, const std::vector<vt::CharacterBatch::Character> &characters);
  // The glyphs alone, as quads on texture(): no drawing of these characters
  // can cost less than drawing these.
  sf::VertexArray glyphQuads(const std::vector<vt::CharacterBatch::Character> &characters);
  const sf::Texture &texture() const;

 private:
  sf::Font m_font;
  unsigned int m_char_size;
  sf::RectangleShape m_patch;
  sf::Text m_text;
};

}  // namespace vt_test
