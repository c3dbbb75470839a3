#pragma once
/// \file
/// The picture a terminal shows, as cells, and the bytes that bring the
/// terminal from one frame to the next.

#include <string>
#include <vector>

namespace vt {

/// One of the sixteen colours every terminal has: 0 to 7 black, red, green,
/// yellow, blue, magenta, cyan, white (SGR 30 to 37), 8 to 15 the same bright
/// (drawn bold).
int terminalColor(unsigned char r, unsigned char g, unsigned char b);

/// The game's grid of cells placed in a terminal, drawn by difference: each
/// frame is composed in a back buffer and render() writes only the cells
/// that differ from what the terminal already shows, with plain escape
/// sequences (cursor moves, SGR colours) and no terminal database. A
/// terminal smaller than the grid gets one line saying so instead.
class TerminalScreen {
 public:
  /// The grid: its size in cells, its background (0 to 7) and the title
  /// used in the too-small message. Forgets what the terminal shows.
  void setGrid(int columns, int rows, int background, const std::string &title);
  /// The terminal's size in cells; the grid is centred in it. Forgets what
  /// the terminal shows, so the next render() draws everything.
  void setTerminalSize(int columns, int rows);
  /// Characters outside printable ASCII are sent as UTF-8 (Latin-1 code
  /// points) when true, as '?' otherwise.
  void setUtf8(bool utf8);

  /// True while the terminal is too small for the grid.
  bool isTooSmall() const;
  int getColumnOffset() const;  ///< terminal column (0-based) of the grid's first column
  int getRowOffset() const;     ///< terminal row (0-based) of the grid's first row
  int getColumns() const;       ///< grid width in cells
  int getRows() const;          ///< grid height in cells

  /// The next frame starts as background everywhere.
  void clear();
  /// A character in a grid cell, in colour `color` (0 to 15) over the
  /// background; outside the grid it is dropped.
  void put(int column, int row, char ch, int color);
  /// A grid cell filled with colour `color` (0 to 7), as a shape covers it.
  void fill(int column, int row, int color);
  /// The character the next frame holds at a grid cell (' ' outside).
  char at(int column, int row) const;
  /// Its colour (0 to 15; the fill colour for a filled cell).
  int colorAt(int column, int row) const;

  /// Appends to `out` what turns the terminal's picture into the frame
  /// composed since clear(), and takes that frame as the terminal's. The
  /// back buffer keeps the frame until clear().
  void render(std::string &out);
  /// Forgets what the terminal shows: the next render() draws every cell.
  void invalidate();
  /// The line a too-small terminal shows.
  std::string tooSmallMessage() const;

 private:
  struct Cell {
    char ch = ' ';
    unsigned char fg = 7;  // 0 to 15; meaningless for a blank
    unsigned char bg = 0;  // 0 to 7
    bool operator==(const Cell &other) const;
    bool operator!=(const Cell &other) const { return !(*this == other); }
  };

  void place();
  void moveTo(std::string &out, int row, int column);
  void setColors(std::string &out, const Cell &cell);
  void writeCell(std::string &out, const Cell &cell);

  int m_columns = 0;
  int m_rows = 0;
  int m_background = 0;
  std::string m_title;
  int m_terminal_columns = 0;
  int m_terminal_rows = 0;
  int m_column_offset = 0;
  int m_row_offset = 0;
  bool m_too_small = true;
  bool m_utf8 = true;

  std::vector<Cell> m_back;   // the frame being composed
  std::vector<Cell> m_front;  // what the terminal shows
  bool m_front_known = false;
  // The terminal's cursor and colours as the last render() left them; -1
  // when not known.
  int m_cursor_row = -1;
  int m_cursor_column = -1;
  int m_fg = -1;
  int m_bg = -1;
};

}  // namespace vt
