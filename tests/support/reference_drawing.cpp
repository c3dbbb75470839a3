/*
 * Draws characters one at a time, and lays the same glyphs out as bare textured quads, as a
 * yardstick for batched drawing. The constructor reads font, cell size and background colour from
 * the engine once, so later changes to them are not picked up. The quads from glyphQuads() only
 * make sense when drawn with texture().
 */
#include "reference_drawing.h"

#include "Color.h"
#include "Config.h"
#include "DisplayManager.h"

namespace vt_test {

ReferenceDrawing::ReferenceDrawing() {
  vt::Config &config = vt::Config::getInstance();
  m_font.loadFromFile(config.getFontFile());
  float width = vt::charWidth(), height = vt::charHeight();
  float cell = height > width ? width : height;
  m_char_size = static_cast<unsigned int>(config.getFontScale() * cell);
  m_patch.setSize(sf::Vector2f(width, height));
  m_patch.setFillColor(vt::colorToSFML(static_cast<vt::Color>(config.getWindowBackgroundColor())));
  m_text.setFont(m_font);
  m_text.setStyle(sf::Text::Bold);
  m_text.setCharacterSize(m_char_size);
}

void ReferenceDrawing::draw(sf::RenderTarget &target, const std::vector<vt::CharacterBatch::Character> &characters) {
  const sf::Vector2f cell = m_patch.getSize();
  for (const auto &c : characters) {
    // The patch sits a tenth of a cell left and a fifth down: for a 10 by 20 cell, a character at
    // (100, 40) gets its patch at (99, 44).
    m_patch.setPosition(c.pixel.x - cell.x / 10, c.pixel.y + cell.y / 5);
    target.draw(m_patch);
    m_text.setString(sf::String(c.code));
    m_text.setPosition(c.pixel);
    m_text.setFillColor(c.color);
    target.draw(m_text);
  }
}

sf::VertexArray ReferenceDrawing::glyphQuads(const std::vector<vt::CharacterBatch::Character> &characters) {
  sf::VertexArray quads(sf::Triangles);
  for (const auto &c : characters) {
    if (c.code == ' ' || c.code == '\t' || c.code == '\n') continue;
    // Asking for a glyph can add it to the font's texture, so that texture is complete only after
    // this loop.
    const sf::Glyph &glyph = m_font.getGlyph(c.code, m_char_size, true);
    const float pad = 1;
    float left = c.pixel.x + glyph.bounds.left - pad;
    // Glyph bounds count from the baseline, which lies one character size below the text's
    // position.
    float top = c.pixel.y + static_cast<float>(m_char_size) + glyph.bounds.top - pad;
    float right = left + glyph.bounds.width + 2 * pad, bottom = top + glyph.bounds.height + 2 * pad;
    float u0 = static_cast<float>(glyph.textureRect.left) - pad, v0 = static_cast<float>(glyph.textureRect.top) - pad;
    float u1 = u0 + static_cast<float>(glyph.textureRect.width) + 2 * pad;
    float v1 = v0 + static_cast<float>(glyph.textureRect.height) + 2 * pad;
    sf::Vertex corners[4] = {{{left, top}, c.color, {u0, v0}},
                             {{right, top}, c.color, {u1, v0}},
                             {{left, bottom}, c.color, {u0, v1}},
                             {{right, bottom}, c.color, {u1, v1}}};
    // Two triangles that share the edge between corners 1 and 2.
    for (int i : {0, 1, 2, 2, 1, 3}) quads.append(corners[i]);
  }
  return quads;
}

const sf::Texture &ReferenceDrawing::texture() const { return m_font.getTexture(m_char_size); }

}  // namespace vt_test
