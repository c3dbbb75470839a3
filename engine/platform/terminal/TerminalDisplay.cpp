/*
 * Shows the engine's character grid in a terminal by joining a session that owns the terminal, a
 * screen that composes cells and an input that decodes keys and mouse. open() must succeed before
 * drawing has any effect. Draw calls convert drawing pixels to cells and change only the screen;
 * present() then handles pending terminal changes, renders the screen to bytes and writes them
 * through the session. The first drawing after a present() clears the old picture, so a finished
 * frame stays readable until then.
 */
#include "TerminalDisplay.h"

#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// Shared by the whole process and read only in open(), so changing them does not move a display
// that is already open.
int g_in_fd = STDIN_FILENO;
int g_out_fd = STDOUT_FILENO;

// Positions come as drawing pixels divided back into cells, a little off a
// whole or a half: this much is still taken as exact.
const float CELL_TOLERANCE = 0.001f;

// The monotonic clock is not moved by changes to the system time, so differences between two
// readings are never negative.
double steadySeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The terminal takes UTF-8 when the locale says so (the first of LC_ALL,
// LC_CTYPE and LANG that is set).
bool localeIsUtf8() {
  // The first variable with a value decides alone: LC_ALL=C gives false even when LANG names a
  // UTF-8 locale.
  for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string text;
    // Dropping dashes and case lets one search match the usual spellings: "en_US.UTF-8" becomes
    // "en_us.utf8".
    for (const char *c = value; *c != '\0'; c++)
      if (*c != '-') text += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return text.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

// Rounds to the nearest cell with halves going down: 2.5 gives ceil(1.999) = 2, while 2.6 gives
// ceil(2.099) = 3. The tolerance keeps 2.5004 in cell 2 as well.
int nearestCell(float position) { return static_cast<int>(std::ceil(position - 0.5f - CELL_TOLERANCE)); }

void TerminalDisplay::useDescriptors(int in_fd, int out_fd) {
  g_in_fd = in_fd;
  g_out_fd = out_fd;
}

const char *TerminalDisplay::getName() const { return "terminal"; }

// Returns 0, or -1 before any display state has changed if the session cannot open. m_open is set
// only once screen and input are ready.
int TerminalDisplay::open(DisplaySettings &settings) {
  LogManager &log = LogManager::getInstance();
  std::string error;
  if (m_session.open(g_in_fd, g_out_fd, error) != 0) {
    log.writeLogAndStderr(
        "DisplayManager::startUp(): Error! Cannot draw in the terminal: %s. Run the game from a terminal, or "
        "without 'terminal:true,' (or --terminal) for a window.",
        error.c_str());
    return -1;
  }
  // Size of a cell in drawing pixels: 1280 pixels over 80 characters make 16. Every conversion
  // between pixels and cells uses these two values.
  m_cell_width = static_cast<float>(settings.horizontal_pixels) / static_cast<float>(settings.horizontal_chars);
  m_cell_height = static_cast<float>(settings.vertical_pixels) / static_cast<float>(settings.vertical_chars);
  m_screen.setGrid(settings.horizontal_chars, settings.vertical_chars,
                   terminalColor(settings.background[0], settings.background[1], settings.background[2]) & 7,
                   settings.title);
  m_screen.setUtf8(localeIsUtf8());
  // Drops keys, events and the hang-up mark of an earlier session. The key repeat timing learned
  // so far is kept.
  m_input.reset();
  m_input.attach(g_in_fd);
  m_frame_shown = false;
  fitTerminal();
  m_open = true;
  m_frames = m_bytes = 0;
  m_seconds = 0;
  int columns = 0, rows = 0;
  m_session.size(columns, rows);
  log.writeLog(1, "DisplayManager::startUp(): drawing in a terminal of %d x %d cells.", columns, rows);
  return 0;
}

// Runs at open() and after each resize. The screen must get its new size before its offsets are
// passed on, or mouse reports would land in the wrong cells.
void TerminalDisplay::fitTerminal() {
  int columns = 0, rows = 0;
  m_session.size(columns, rows);
  m_screen.setTerminalSize(columns, rows);
  m_input.setGeometry(m_screen.getColumnOffset(), m_screen.getRowOffset(), m_cell_width, m_cell_height);
  if (m_screen.isTooSmall())
    LogManager::getInstance().writeLog("TerminalDisplay: %s", m_screen.tooSmallMessage().c_str());
}

void TerminalDisplay::close() {
  if (!m_open) return;
  m_session.close();
  // With no descriptor, the input's read() stops polling the terminal that was just given back.
  m_input.attach(-1);
  m_open = false;
  // Also guards the divisions below. The counters stay readable until the next open() sets them to
  // zero.
  if (m_frames > 0)
    LogManager::getInstance().writeLog(1, "TerminalDisplay: %lld frames, %.1f bytes and %.3f ms a frame.", m_frames,
                                       static_cast<double>(m_bytes) / static_cast<double>(m_frames),
                                       m_seconds * 1000.0 / static_cast<double>(m_frames));
}

bool TerminalDisplay::isDrawing() const { return true; }

// Called by every drawing method and by present(), so a frame in which nothing was drawn comes out
// empty instead of repeating the last one.
void TerminalDisplay::startFrame() {
  if (!m_frame_shown) return;
  m_screen.clear();
  m_frame_shown = false;
}

int TerminalDisplay::drawCharacter(float x, float y, char ch, Rgba color) {
  if (!m_open) return -1;
  startFrame();
  m_screen.put(nearestCell(x / m_cell_width), nearestCell(y / m_cell_height), ch,
               terminalColor(color.r, color.g, color.b));
  return 0;
}

void TerminalDisplay::drawShape(const ShapeFigure &figure) {
  // A cell is either filled or not, so fills less than about half opaque are left out, as are
  // figures without an area.
  if (!m_open || figure.points < 3 || figure.radius <= 0 || figure.fill.a < 128) return;
  startFrame();
  // The figure's corners, turned around its frame's top-left corner.
  std::vector<float> xs, ys;
  double turn = static_cast<double>(figure.rotation) * M_PI / 180.0;
  double cosine = std::cos(turn), sine = std::sin(turn);
  for (int p = 0; p < figure.points; p++) {
    // Corners start at the top and are spaced evenly. Four points with radius 10 give (10, 0),
    // (20, 10), (10, 20) and (0, 10) before the rotation and the shift to the figure's position.
    double angle = p * 2 * M_PI / figure.points - M_PI / 2;
    double px = figure.radius + figure.radius * std::cos(angle);
    double py = figure.radius + figure.radius * std::sin(angle);
    xs.push_back(static_cast<float>(figure.x + px * cosine - py * sine));
    ys.push_back(static_cast<float>(figure.y + px * sine + py * cosine));
  }
  // The bounding box limits the test below to cells the figure can reach.
  float left = xs[0], right = xs[0], top = ys[0], bottom = ys[0];
  for (std::size_t i = 1; i < xs.size(); i++) {
    left = std::min(left, xs[i]);
    right = std::max(right, xs[i]);
    top = std::min(top, ys[i]);
    bottom = std::max(bottom, ys[i]);
  }
  int color = terminalColor(figure.fill.r, figure.fill.g, figure.fill.b) & 7;
  int first_column = static_cast<int>(std::floor(left / m_cell_width));
  int last_column = static_cast<int>(std::floor(right / m_cell_width));
  int first_row = static_cast<int>(std::floor(top / m_cell_height));
  int last_row = static_cast<int>(std::floor(bottom / m_cell_height));
  // Clipped to the grid, so a figure partly outside it neither fills nor tests cells beyond the
  // edges.
  for (int row = std::max(first_row, 0); row <= last_row && row < m_screen.getRows(); row++) {
    for (int column = std::max(first_column, 0); column <= last_column && column < m_screen.getColumns(); column++) {
      // A cell is covered when its centre lies inside (crossings to the right).
      float cx = (static_cast<float>(column) + 0.5f) * m_cell_width;
      float cy = (static_cast<float>(row) + 0.5f) * m_cell_height;
      bool inside = false;
      // Here j trails i by one corner and starts at the last, which closes the outline. An odd
      // number of crossings means inside. The first condition holds only when the two corners
      // differ in height, so the division is never by zero.
      for (std::size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
        if ((ys[i] > cy) != (ys[j] > cy) && cx < (xs[j] - xs[i]) * (cy - ys[i]) / (ys[j] - ys[i]) + xs[i])
          inside = !inside;
      }
      if (inside) m_screen.fill(column, row, color);
    }
  }
}

// Pending session and input changes are handled before render(), so a new size already applies to
// the frame being written.
void TerminalDisplay::present() {
  if (!m_open) return;
  startFrame();
  double start = steadySeconds();
  if (m_session.takeRetaken()) m_screen.invalidate();
  if (m_session.takeResized()) fitTerminal();
  // May repeat on each frame: the input queues only one CLOSED event until it is reset.
  if (m_session.hungUp()) m_input.hangUp();
  // Ctrl+Z comes as a byte in raw mode: the program stops itself, giving the
  // terminal back first, as the suspend key would stop it.
  if (m_input.takeSuspend()) m_session.suspend();
  if (m_input.enhancementOffered()) {
    m_session.reportKeyReleases();
    // From here on the input treats control sequence keys as exact: they stay held until their
    // release is reported, not until a timer runs out.
    m_input.setReleasesReported(true);
  }
  m_out.clear();
  m_screen.render(m_out);
  m_session.write(m_out);
  m_frame_shown = true;
  // Covers the terminal handling above as well as rendering and writing, but not the draw calls
  // made before present().
  double spent = steadySeconds() - start;
  m_frames++;
  m_bytes += static_cast<long long>(m_out.size());
  m_seconds += spent;
  if (m_costs != nullptr) m_costs->push_back(FrameCost{static_cast<long long>(m_out.size()), spent});
}

// The vector stays the caller's and must outlive the recording, since each present() appends to
// it.
void TerminalDisplay::recordCosts(std::vector<FrameCost> *costs) { m_costs = costs; }

InputBackend *TerminalDisplay::input() { return &m_input; }

const TerminalScreen &TerminalDisplay::getScreen() const { return m_screen; }
long long TerminalDisplay::getFrames() const { return m_frames; }
long long TerminalDisplay::getBytes() const { return m_bytes; }
double TerminalDisplay::getSeconds() const { return m_seconds; }

}  // namespace vt
