#pragma once

#include <vector>

#include <SFML/Graphics.hpp>

namespace vt {

/// The characters drawn since the window was last flushed, in drawing order,
/// and the one draw call that puts them into the window.
///
/// Each character stands for a cell-sized patch of the background colour
/// (which erases whatever earlier characters left in its cell) with the glyph
/// over it; glyphs may overhang into neighbouring cells.
class CharacterBatch {
 public:
  /// One queued character: its top-left corner in window pixels, its code
  /// point and its colour.
  struct Character {
    sf::Vector2f pixel;
    sf::Uint32 code;
    sf::Color color;
  };

  CharacterBatch();

  /// Sets what the next flushes draw with: the font (not owned, must outlive
  /// the batch's use), the character size in pixels, the cell size in pixels
  /// and the background colour of the patches.
  void setStyle(const sf::Font *font, unsigned int char_size, sf::Vector2f cell, sf::Color background);

  /// Queues one character.
  void add(sf::Vector2f pixel, sf::Uint32 code, sf::Color color);

  /// The characters queued since the last flush, in drawing order.
  const std::vector<Character> &getCharacters() const;

  /// Draws the queued characters into target in one call and empties the
  /// queue. Nothing is drawn without a font.
  void flush(sf::RenderTarget &target);

  /// Forgets the queue without drawing it.
  void clear();

 private:
  // Appends a textured quad (two triangles).
  void appendQuad(const sf::FloatRect &quad, const sf::FloatRect &texels, sf::Color color);

  const sf::Font *m_p_font;
  unsigned int m_char_size;
  sf::Vector2f m_cell;
  sf::Color m_background;
  std::vector<Character> m_characters;
  sf::VertexArray m_vertices;
};

}  // namespace vt
