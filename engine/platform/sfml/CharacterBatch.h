#pragma once
/// \file
/// The batch of characters drawn in one flush.

#include <vector>

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

namespace vt {

/// The characters drawn since the window was last flushed, in drawing order,
/// and the one draw call that puts them into the window.
///
/// Each character stands for a cell-sized patch of the background colour
/// (which erases whatever earlier characters left in its cell) with the glyph
/// over it; glyphs may overhang into neighbouring cells. The pixels are those
/// of drawing every patch and glyph in turn, but the patches are not
/// rasterised where that changes nothing: each glyph is trimmed by the
/// patches that come after it, and the patches themselves are drawn only when
/// the window may hold something other than the background under them.
class CharacterBatch {
 public:
  /// One queued character: its top-left corner in window pixels, its code
  /// point and its colour.
  struct Character {
    sf::Vector2f pixel;  ///< top-left corner of the character's cell, in window pixels
    sf::Uint32 code;     ///< the character's code point
    sf::Color color;     ///< the glyph's colour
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

  /// Tells the batch that something may have been drawn into the target
  /// other than through it (shapes, drawing through the window handed out):
  /// until markTargetCleared(), every flush draws the patches in full.
  void markTargetDrawnOn();
  /// Tells the batch that the target holds nothing but the background colour.
  void markTargetCleared();

 private:
  // A rectangle by its four edges, so that a cut and the patch that made it
  // share their coordinates exactly.
  struct Edges {
    float left, top, right, bottom;
  };
  struct Quad {
    Edges rect;
    Edges texels;
  };
  // The queued characters' patches and glyph quads.
  void layOut(const Edges &visible);
  // Files every shown patch in the index cells that it overlaps.
  void indexPatches(const Edges &visible);
  // The index cells from lo to hi along one axis.
  void cellRange(float lo, float hi, bool horizontal, int &first, int &last) const;
  // The glyph of character i less every later patch, appended as quads.
  void appendTrimmedGlyph(size_t i);
  // Appends a textured quad (two triangles).
  void appendQuad(const Edges &rect, const Edges &texels, sf::Color color);

  const sf::Font *m_p_font;
  unsigned int m_char_size;
  sf::Vector2f m_cell;
  sf::Color m_background;
  std::vector<Character> m_characters;
  sf::VertexArray m_vertices;
  // True when the target may hold more than the background colour.
  bool m_target_drawn_on;

  // Per queued character, rebuilt at every flush: its patch, its glyph quad
  // (empty for blanks), and whether any of it lies in the visible area.
  std::vector<Edges> m_patches;
  std::vector<Quad> m_glyphs;
  std::vector<char> m_shown;
  // The patch index, a grid of cells over the visible area: the patches
  // overlapping cell c are m_cell_patches[m_cell_start[c] .. m_cell_start[c + 1]),
  // in drawing order.
  sf::Vector2f m_index_origin;
  sf::Vector2f m_index_cell;
  int m_index_columns;
  int m_index_rows;
  std::vector<int> m_cell_start;
  std::vector<int> m_cell_patches;
  // Scratch for the trimming: which glyph last met each patch (its index + 1),
  // and the pieces left of the glyph being trimmed.
  std::vector<size_t> m_met_by;
  std::vector<Edges> m_pieces;
  std::vector<Edges> m_cut;
};

}  // namespace vt
