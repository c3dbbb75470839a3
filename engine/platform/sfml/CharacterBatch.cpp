#include "CharacterBatch.h"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace vt {

namespace {

// A texel inside the opaque white square at the corner of every font page:
// patches sample it so that they go out in the same draw as the glyphs.
const sf::Vector2f WHITE_TEXEL(1, 1);

// Glyph quads reach one pixel beyond the glyph's bounds, to keep its smoothed
// edges, as text drawing does.
const float GLYPH_PADDING = 1.0f;

// The patch index never grows beyond this many cells along an axis, however
// far the view is zoomed out: its cells grow instead.
const int MAX_INDEX_CELLS = 1024;

bool isBlank(sf::Uint32 code) { return code == ' ' || code == '\t' || code == '\n'; }

}  // namespace

CharacterBatch::CharacterBatch()
    : m_p_font(nullptr),
      m_char_size(0),
      m_vertices(sf::Triangles),
      m_target_drawn_on(false),
      m_index_columns(0),
      m_index_rows(0) {}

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

void CharacterBatch::markTargetDrawnOn() { m_target_drawn_on = true; }

void CharacterBatch::markTargetCleared() { m_target_drawn_on = false; }

// Drawing every patch and then its glyph, one after the other, gives each
// pixel the background colour under the last patch that covers it, with the
// glyphs that come after that patch over it. The same picture comes from the
// glyphs alone once each is trimmed by the patches after it, provided the
// target holds only the background colour; when it may hold more, the
// patches are drawn first, all of them, and the trimmed glyphs over them.
void CharacterBatch::flush(sf::RenderTarget &target) {
  if (m_p_font == nullptr || m_characters.empty()) {
    m_characters.clear();
    return;
  }
  // What the target's view shows, as a rectangle of drawing coordinates.
  sf::FloatRect shown = target.getView().getInverseTransform().transformRect(sf::FloatRect(-1, -1, 2, 2));
  Edges visible{shown.left, shown.top, shown.left + shown.width, shown.top + shown.height};
  layOut(visible);
  indexPatches(visible);

  m_vertices.clear();
  size_t count = m_characters.size();
  if (m_target_drawn_on) {
    Edges white{WHITE_TEXEL.x, WHITE_TEXEL.y, WHITE_TEXEL.x, WHITE_TEXEL.y};
    for (size_t i = 0; i < count; i++)
      if (m_shown[i]) appendQuad(m_patches[i], white, m_background);
  }
  m_met_by.assign(count, 0);
  for (size_t i = 0; i < count; i++)
    if (m_shown[i] && !isBlank(m_characters[i].code)) appendTrimmedGlyph(i);
  m_characters.clear();
  if (m_vertices.getVertexCount() == 0) return;
  sf::RenderStates states(&m_p_font->getTexture(m_char_size));
  target.draw(m_vertices, states);
  m_target_drawn_on = true;
}

void CharacterBatch::layOut(const Edges &visible) {
  size_t count = m_characters.size();
  m_patches.resize(count);
  m_glyphs.resize(count);
  m_shown.assign(count, 0);
  auto overlaps = [&visible](const Edges &e) {
    return e.left < visible.right && visible.left < e.right && e.top < visible.bottom && visible.top < e.bottom;
  };
  for (size_t i = 0; i < count; i++) {
    const Character &c = m_characters[i];
    // The patch sits a tenth of a cell left of and a fifth of a cell below
    // the character's corner.
    sf::Vector2f corner(c.pixel.x - m_cell.x / 10, c.pixel.y + m_cell.y / 5);
    Edges &patch = m_patches[i];
    patch = Edges{corner.x, corner.y, corner.x + m_cell.x, corner.y + m_cell.y};
    bool shown = overlaps(patch);
    if (!isBlank(c.code)) {
      // Glyphs hang from the baseline, one character size below the corner;
      // the quad is placed as text drawing places it, so that its edges fall
      // on the same pixels.
      const sf::Glyph &glyph = m_p_font->getGlyph(c.code, m_char_size, true);
      float baseline = static_cast<float>(m_char_size);
      Quad &quad = m_glyphs[i];
      quad.rect = Edges{c.pixel.x + (glyph.bounds.left - GLYPH_PADDING),
                        c.pixel.y + (baseline + (glyph.bounds.top - GLYPH_PADDING)),
                        c.pixel.x + (glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING),
                        c.pixel.y + (baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING))};
      quad.texels = Edges{static_cast<float>(glyph.textureRect.left) - GLYPH_PADDING,
                          static_cast<float>(glyph.textureRect.top) - GLYPH_PADDING,
                          static_cast<float>(glyph.textureRect.left + glyph.textureRect.width) + GLYPH_PADDING,
                          static_cast<float>(glyph.textureRect.top + glyph.textureRect.height) + GLYPH_PADDING};
      shown = shown || overlaps(quad.rect);
    }
    // A character wholly outside the view changes no pixel.
    m_shown[i] = shown;
  }
}

void CharacterBatch::indexPatches(const Edges &visible) {
  // A margin of a cell around the view keeps the edge cells from filling up
  // with the patches that reach beyond it.
  m_index_cell = m_cell;
  if (!(m_index_cell.x > 0) || !(m_index_cell.y > 0)) m_index_cell = sf::Vector2f(1, 1);
  float width = visible.right - visible.left, height = visible.bottom - visible.top;
  if (width / m_index_cell.x > MAX_INDEX_CELLS) m_index_cell.x = width / MAX_INDEX_CELLS;
  if (height / m_index_cell.y > MAX_INDEX_CELLS) m_index_cell.y = height / MAX_INDEX_CELLS;
  m_index_origin = sf::Vector2f(visible.left - m_index_cell.x, visible.top - m_index_cell.y);
  m_index_columns = static_cast<int>(std::min<float>(width / m_index_cell.x, MAX_INDEX_CELLS)) + 3;
  m_index_rows = static_cast<int>(std::min<float>(height / m_index_cell.y, MAX_INDEX_CELLS)) + 3;

  // Counted, then filled: one array for all cells.
  m_cell_start.assign(static_cast<size_t>(m_index_columns * m_index_rows) + 1, 0);
  size_t count = m_characters.size();
  for (int pass = 0; pass < 2; pass++) {
    for (size_t i = 0; i < count; i++) {
      if (!m_shown[i]) continue;
      int x0, x1, y0, y1;
      cellRange(m_patches[i].left, m_patches[i].right, true, x0, x1);
      cellRange(m_patches[i].top, m_patches[i].bottom, false, y0, y1);
      for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
          size_t cell = static_cast<size_t>(y * m_index_columns + x);
          if (pass == 0)
            m_cell_start[cell + 1]++;
          else
            m_cell_patches[static_cast<size_t>(m_cell_start[cell]++)] = static_cast<int>(i);
        }
      }
    }
    if (pass == 0) {
      for (size_t c = 1; c < m_cell_start.size(); c++) m_cell_start[c] += m_cell_start[c - 1];
      m_cell_patches.resize(static_cast<size_t>(m_cell_start.back()));
    } else {
      // Filling moved every start to the next cell's start.
      for (size_t c = m_cell_start.size() - 1; c > 0; c--) m_cell_start[c] = m_cell_start[c - 1];
      m_cell_start[0] = 0;
    }
  }
}

void CharacterBatch::cellRange(float lo, float hi, bool horizontal, int &first, int &last) const {
  float origin = horizontal ? m_index_origin.x : m_index_origin.y;
  float size = horizontal ? m_index_cell.x : m_index_cell.y;
  int cells = horizontal ? m_index_columns : m_index_rows;
  // Beyond the grid (or not a number) counts as its edge cells.
  auto cellOf = [&](float v) {
    float c = std::floor((v - origin) / size);
    if (!(c >= 0)) return 0;
    if (c >= static_cast<float>(cells - 1)) return cells - 1;
    return static_cast<int>(c);
  };
  first = cellOf(lo);
  last = cellOf(hi);
}

void CharacterBatch::appendTrimmedGlyph(size_t i) {
  const Quad &glyph = m_glyphs[i];
  m_pieces.assign(1, glyph.rect);
  int x0, x1, y0, y1;
  cellRange(glyph.rect.left, glyph.rect.right, true, x0, x1);
  cellRange(glyph.rect.top, glyph.rect.bottom, false, y0, y1);
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      size_t cell = static_cast<size_t>(y * m_index_columns + x);
      for (int k = m_cell_start[cell]; k < m_cell_start[cell + 1]; k++) {
        size_t j = static_cast<size_t>(m_cell_patches[static_cast<size_t>(k)]);
        if (j <= i || m_met_by[j] == i + 1) continue;
        m_met_by[j] = i + 1;
        const Edges &patch = m_patches[j];
        // Each piece less the patch: the strips above and below it, then
        // the parts left and right of it.
        m_cut.clear();
        for (const Edges &piece : m_pieces) {
          float left = std::max(piece.left, patch.left), right = std::min(piece.right, patch.right);
          float top = std::max(piece.top, patch.top), bottom = std::min(piece.bottom, patch.bottom);
          if (!(left < right && top < bottom)) {
            m_cut.push_back(piece);
            continue;
          }
          if (piece.top < top) m_cut.push_back(Edges{piece.left, piece.top, piece.right, top});
          if (bottom < piece.bottom) m_cut.push_back(Edges{piece.left, bottom, piece.right, piece.bottom});
          if (piece.left < left) m_cut.push_back(Edges{piece.left, top, left, bottom});
          if (right < piece.right) m_cut.push_back(Edges{right, top, piece.right, bottom});
        }
        m_pieces.swap(m_cut);
        if (m_pieces.empty()) return;
      }
    }
  }
  // Texels follow the pieces' edges; the glyph's own edges keep their texels
  // exactly.
  const Edges &r = glyph.rect;
  const Edges &t = glyph.texels;
  auto texelX = [&](float x) {
    return x == r.left ? t.left : x == r.right ? t.right : t.left + (x - r.left) * (t.right - t.left) / (r.right - r.left);
  };
  auto texelY = [&](float y) {
    return y == r.top ? t.top : y == r.bottom ? t.bottom : t.top + (y - r.top) * (t.bottom - t.top) / (r.bottom - r.top);
  };
  sf::Color color = m_characters[i].color;
  for (const Edges &piece : m_pieces)
    appendQuad(piece, Edges{texelX(piece.left), texelY(piece.top), texelX(piece.right), texelY(piece.bottom)}, color);
}

void CharacterBatch::appendQuad(const Edges &rect, const Edges &texels, sf::Color color) {
  sf::Vertex top_left(sf::Vector2f(rect.left, rect.top), color, sf::Vector2f(texels.left, texels.top));
  sf::Vertex top_right(sf::Vector2f(rect.right, rect.top), color, sf::Vector2f(texels.right, texels.top));
  sf::Vertex bottom_left(sf::Vector2f(rect.left, rect.bottom), color, sf::Vector2f(texels.left, texels.bottom));
  sf::Vertex bottom_right(sf::Vector2f(rect.right, rect.bottom), color, sf::Vector2f(texels.right, texels.bottom));
  m_vertices.append(top_left);
  m_vertices.append(top_right);
  m_vertices.append(bottom_left);
  m_vertices.append(bottom_left);
  m_vertices.append(top_right);
  m_vertices.append(bottom_right);
}

}  // namespace vt
