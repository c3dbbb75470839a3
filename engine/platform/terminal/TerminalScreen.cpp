/*
 * Keeps two row-major grids of cells, one holding the frame being composed and one holding what
 * the terminal is taken to show, and writes the bytes that carry the second to the first. Drawing
 * calls touch the composed grid alone; rendering compares the two cell by cell, emits a cursor
 * move, colours and a character where they differ, then copies the cell across. The tracked cursor
 * and colours belong to the same remembered state, so whatever makes the remembered picture
 * doubtful resets them too. Sizes have to be set before rendering shows the grid, since a terminal
 * of unknown size counts as too small.
 */
#include "TerminalScreen.h"

#include <algorithm>

namespace vt {

namespace {

// Unchanged cells between two changed ones on a row are written again rather
// than jumped over when there are at most this many: a cursor move costs
// three to eight bytes.
const int REWRITE_GAP = 3;

void appendNumber(std::string &out, int value) { out += std::to_string(value); }

}  // namespace

// The strongest component picks the brightness band: below 64 is black, up to 191 a normal colour,
// above that a bright one. For (255, 165, 0) red and green reach half of 255 and blue does not, so
// the index is 1 + 2 = 3, and the bright band makes it 11.
int terminalColor(unsigned char r, unsigned char g, unsigned char b) {
  int level = std::max(r, std::max(g, b));
  if (level < 64) return 0;
  // A component counts when it reaches half the strongest one: orange is
  // yellow, pink is magenta, grey is white.
  int index = (r * 2 >= level ? 1 : 0) | (g * 2 >= level ? 2 : 0) | (b * 2 >= level ? 4 : 0);
  return level > 191 ? index + 8 : index;
}

bool TerminalScreen::Cell::operator==(const Cell &other) const {
  // A blank shows only its background: its foreground is never seen.
  return ch == other.ch && bg == other.bg && (ch == ' ' || fg == other.fg);
}

void TerminalScreen::setGrid(int columns, int rows, int background, const std::string &title) {
  m_columns = std::max(columns, 0);
  m_rows = std::max(rows, 0);
  // Backgrounds have eight colours only, because setColors() sends them as 40 plus this value.
  m_background = background & 7;
  m_title = title;
  std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_back.assign(cells, Cell());
  m_front.assign(cells, Cell());
  // Needs the background and the resized buffer from the lines above.
  clear();
  place();
}

void TerminalScreen::setTerminalSize(int columns, int rows) {
  m_terminal_columns = columns;
  m_terminal_rows = rows;
  place();
}

void TerminalScreen::setUtf8(bool utf8) { m_utf8 = utf8; }

// Centres the grid, an odd cell left over going to the right or bottom: 80 x 24 in a terminal of
// 101 x 30 gives offsets 10 and 3. What was drawn at the old offsets no longer lines up with the
// cells, hence the invalidation at the end.
void TerminalScreen::place() {
  m_too_small = m_terminal_columns < m_columns || m_terminal_rows < m_rows || m_terminal_columns <= 0 ||
                m_terminal_rows <= 0;
  m_column_offset = m_too_small ? 0 : (m_terminal_columns - m_columns) / 2;
  m_row_offset = m_too_small ? 0 : (m_terminal_rows - m_rows) / 2;
  invalidate();
}

bool TerminalScreen::isTooSmall() const { return m_too_small; }
int TerminalScreen::getColumnOffset() const { return m_column_offset; }
int TerminalScreen::getRowOffset() const { return m_row_offset; }
int TerminalScreen::getColumns() const { return m_columns; }
int TerminalScreen::getRows() const { return m_rows; }

void TerminalScreen::clear() {
  Cell blank;
  blank.bg = static_cast<unsigned char>(m_background);
  std::fill(m_back.begin(), m_back.end(), blank);
}

void TerminalScreen::put(int column, int row, char ch, int color) {
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return;
  Cell &cell = m_back[static_cast<std::size_t>(row * m_columns + column)];
  // Plain char may be signed, so the range tests below need the unsigned value. A control code let
  // through would move the cursor or start a sequence, and the tracked position would no longer
  // hold.
  unsigned char code = static_cast<unsigned char>(ch);
  // Control characters draw nothing in a window either.
  cell.ch = code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0) ? ' ' : ch;
  cell.fg = static_cast<unsigned char>(color & 15);
  // Each character sits on a patch of the background, as in a window.
  cell.bg = static_cast<unsigned char>(m_background);
}

void TerminalScreen::fill(int column, int row, int color) {
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return;
  Cell &cell = m_back[static_cast<std::size_t>(row * m_columns + column)];
  cell.ch = ' ';
  cell.fg = static_cast<unsigned char>(color & 7);
  cell.bg = static_cast<unsigned char>(color & 7);
}

char TerminalScreen::at(int column, int row) const {
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return ' ';
  return m_back[static_cast<std::size_t>(row * m_columns + column)].ch;
}

int TerminalScreen::colorAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return m_background;
  const Cell &cell = m_back[static_cast<std::size_t>(row * m_columns + column)];
  // A filled cell is a blank on its own background, so that background is its colour.
  return cell.ch == ' ' ? cell.bg : cell.fg;
}

void TerminalScreen::invalidate() {
  m_front_known = false;
  m_cursor_row = m_cursor_column = -1;
  m_fg = m_bg = -1;
}

std::string TerminalScreen::tooSmallMessage() const {
  return (m_title.empty() ? std::string("The game") : m_title) + " needs a terminal of " + std::to_string(m_columns) +
         " x " + std::to_string(m_rows) + " characters; this one is " + std::to_string(m_terminal_columns) + " x " +
         std::to_string(m_terminal_rows) + ".";
}

// Sends the shorter of an absolute and a forward move, the absolute one on a tie. With no offsets,
// going from column 9 to 20 on row 4 takes seven bytes as "5;21H" after the introducer but five as
// "11C", so the forward move is used.
void TerminalScreen::moveTo(std::string &out, int row, int column) {
  if (row == m_cursor_row && column == m_cursor_column) return;
  int terminal_row = row + m_row_offset + 1;
  int terminal_column = column + m_column_offset + 1;
  std::string absolute = "\x1b[";
  appendNumber(absolute, terminal_row);
  if (terminal_column > 1) {
    absolute += ';';
    appendNumber(absolute, terminal_column);
  }
  absolute += 'H';
  if (row == m_cursor_row && column > m_cursor_column && m_cursor_column >= 0) {
    int distance = column - m_cursor_column;
    std::string forward = "\x1b[";
    if (distance > 1) appendNumber(forward, distance);
    forward += 'C';
    if (forward.size() < absolute.size()) {
      out += forward;
      m_cursor_column = column;
      return;
    }
  }
  out += absolute;
  m_cursor_row = row;
  m_cursor_column = column;
}

// Sends only the attributes that change. From unknown colours, foreground 12 on background 0 gives
// "1;34;40"; foreground 4 after that gives just "22", as the hue is already 4.
void TerminalScreen::setColors(std::string &out, const Cell &cell) {
  std::string codes;
  auto add = [&codes](int code) {
    if (!codes.empty()) codes += ';';
    appendNumber(codes, code);
  };
  // A blank leaves the tracked foreground alone because none is sent for it; recording its value
  // would make a later character skip a code it needs.
  if (cell.ch != ' ') {
    bool bright = cell.fg >= 8;
    if (m_fg < 0 || (m_fg >= 8) != bright) add(bright ? 1 : 22);
    if (m_fg < 0 || (m_fg & 7) != (cell.fg & 7)) add(30 + (cell.fg & 7));
    m_fg = cell.fg;
  }
  if (m_bg != cell.bg) add(40 + cell.bg);
  m_bg = cell.bg;
  if (codes.empty()) return;
  out += "\x1b[";
  out += codes;
  out += 'm';
}

void TerminalScreen::writeCell(std::string &out, const Cell &cell) {
  unsigned char code = static_cast<unsigned char>(cell.ch);
  if (code < 0x80) {
    out += cell.ch;
  } else if (m_utf8) {
    // Two bytes are enough for any code up to 0xff: 0xe9 becomes 0xc3 0xa9.
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += '?';
  }
  // Counts cells, not bytes: a two-byte character still advances the cursor by one.
  m_cursor_column++;
  // With wrapping off the cursor stays on the terminal's last column; where
  // it stands then differs between terminals.
  if (m_cursor_column + m_column_offset >= m_terminal_columns) m_cursor_row = m_cursor_column = -1;
}

void TerminalScreen::render(std::string &out) {
  if (m_too_small) {
    // The message is written once per invalidation. Marking the front as known here cannot mislead
    // the grid drawing, since only place() ends the too-small state and it invalidates.
    if (m_front_known) return;
    out += "\x1b[0m\x1b[H\x1b[2J";
    std::string line = tooSmallMessage();
    if (m_terminal_columns > 0 && static_cast<int>(line.size()) > m_terminal_columns)
      line.resize(static_cast<std::size_t>(m_terminal_columns));
    out += line;
    m_front_known = true;
    m_cursor_row = m_cursor_column = -1;
    return;
  }
  if (!m_front_known) {
    // Default colours outside the grid; every grid cell is then written.
    out += "\x1b[0m\x1b[2J";
    Cell unknown;
    // put() turns control codes, zero included, into blanks, so no composed cell equals this one
    // and the whole grid is written.
    unknown.ch = '\0';
    std::fill(m_front.begin(), m_front.end(), unknown);
    m_front_known = true;
    m_cursor_row = m_cursor_column = -1;
    m_fg = m_bg = -1;
  }
  for (int row = 0; row < m_rows; row++) {
    std::size_t start = static_cast<std::size_t>(row * m_columns);
    for (int column = 0; column < m_columns; column++) {
      const Cell &cell = m_back[start + static_cast<std::size_t>(column)];
      Cell &shown = m_front[start + static_cast<std::size_t>(column)];
      if (cell == shown) continue;
      // A short run of unchanged cells in the current colours costs less
      // written again than jumped over.
      if (row == m_cursor_row && m_cursor_column >= 0 && column > m_cursor_column &&
          column - m_cursor_column <= REWRITE_GAP) {
        // The gap's cells can be resent only if they need no colour change; a blank's foreground
        // does not matter. With the cursor at 5 and a change at 8, cells 5 to 7 cost three bytes
        // in ASCII against four for the jump.
        bool same_colors = true;
        for (int between = m_cursor_column; between < column && same_colors; between++) {
          const Cell &gap = m_front[start + static_cast<std::size_t>(between)];
          same_colors = gap.bg == m_bg && (gap.ch == ' ' || gap.fg == m_fg);
        }
        if (same_colors)
          for (int between = m_cursor_column; between < column; between++)
            writeCell(out, m_front[start + static_cast<std::size_t>(between)]);
      }
      // After a rewritten gap the cursor is already here and this adds nothing. Colours must
      // precede the character, which the terminal draws in whatever is current.
      moveTo(out, row, column);
      setColors(out, cell);
      writeCell(out, cell);
      shown = cell;
    }
  }
}

}  // namespace vt
