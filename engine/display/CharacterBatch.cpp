#include "CharacterBatch.h"

namespace vt {

namespace {

// A texel inside the opaque white square at the corner of every font page:
// patches sample it so that they go out in the same draw as the glyphs.
const sf::Vector2f WHITE_TEXEL(1, 1);

// Glyph quads reach one pixel beyond the glyph's bounds, to keep its smoothed
// edges, as text drawing does.
const float GLYPH_PADDING = 1.0f;

bool isBlank(sf::Uint32 code) { return code == ' ' || code == '\t' || code == '\n'; }

}  // namespace

CharacterBatch::CharacterBatch() : m_p_font(nullptr), m_char_size(0), m_vertices(sf::Triangles) {}

void CharacterBatch::setStyle(const sf::Font *font, unsigned int char_size, sf::Vector2f cell, sf::Color background) {
  m_p_font = font;
  m_char_size = char_size;
  m_cell = cell;
  m_background = background;
}

void CharacterBatch::add(sf::Vector2f pixel, sf::Uint32 code, sf::Color color) {
  m_characters.push_back(Character{pixel, code, color});
}

const std::vector<CharacterBatch::Character> &CharacterBatch::getCharacters() const { return m_characters; }

void CharacterBatch::clear() { m_characters.clear(); }

void CharacterBatch::flush(sf::RenderTarget &target) {
  if (m_p_font == nullptr || m_characters.empty()) {
    m_characters.clear();
    return;
  }
  m_vertices.clear();
  for (const Character &c : m_characters) {
    // The patch sits a tenth of a cell left of and a fifth of a cell below
    // the character's corner.
    sf::Vector2f corner(c.pixel.x - m_cell.x / 10, c.pixel.y + m_cell.y / 5);
    appendQuad(sf::FloatRect(corner, m_cell), sf::FloatRect(WHITE_TEXEL, sf::Vector2f(0, 0)), m_background);
    if (isBlank(c.code)) continue;
    // Glyphs hang from the baseline, one character size below the corner.
    const sf::Glyph &glyph = m_p_font->getGlyph(c.code, m_char_size, true);
    float left = glyph.bounds.left - GLYPH_PADDING;
    float top = static_cast<float>(m_char_size) + glyph.bounds.top - GLYPH_PADDING;
    sf::FloatRect quad(c.pixel.x + left, c.pixel.y + top, glyph.bounds.width + 2 * GLYPH_PADDING,
                       glyph.bounds.height + 2 * GLYPH_PADDING);
    sf::FloatRect texels(static_cast<float>(glyph.textureRect.left) - GLYPH_PADDING,
                         static_cast<float>(glyph.textureRect.top) - GLYPH_PADDING,
                         static_cast<float>(glyph.textureRect.width) + 2 * GLYPH_PADDING,
                         static_cast<float>(glyph.textureRect.height) + 2 * GLYPH_PADDING);
    appendQuad(quad, texels, c.color);
  }
  m_characters.clear();
  sf::RenderStates states(&m_p_font->getTexture(m_char_size));
  target.draw(m_vertices, states);
}

void CharacterBatch::appendQuad(const sf::FloatRect &quad, const sf::FloatRect &texels, sf::Color color) {
  sf::Vector2f top_left(quad.left, quad.top), top_right(quad.left + quad.width, quad.top),
      bottom_left(quad.left, quad.top + quad.height), bottom_right(quad.left + quad.width, quad.top + quad.height);
  sf::Vector2f uv_top_left(texels.left, texels.top), uv_top_right(texels.left + texels.width, texels.top),
      uv_bottom_left(texels.left, texels.top + texels.height),
      uv_bottom_right(texels.left + texels.width, texels.top + texels.height);
  m_vertices.append(sf::Vertex(top_left, color, uv_top_left));
  m_vertices.append(sf::Vertex(top_right, color, uv_top_right));
  m_vertices.append(sf::Vertex(bottom_left, color, uv_bottom_left));
  m_vertices.append(sf::Vertex(bottom_left, color, uv_bottom_left));
  m_vertices.append(sf::Vertex(top_right, color, uv_top_right));
  m_vertices.append(sf::Vertex(bottom_right, color, uv_bottom_right));
}

}  // namespace vt
