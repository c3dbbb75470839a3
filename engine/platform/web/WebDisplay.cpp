/*
 * Queues each character and shape as a run of floats in m_commands, then present() hands the whole
 * array to JavaScript, which repaints the canvas from the background up. vt_web_open() leaves the
 * canvas, its 2D context and the cell measures in Module.vtScreen; vt_web_present() reads them and
 * vt_web_close() sets them to null. While m_open is false, the drawing calls queue nothing.
 * Listening for keys and the mouse starts and stops with the display.
 */
#include "WebDisplay.h"

#include <emscripten.h>

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// One drawing command: kind (0 a character, 1 a shape), x, y, code point,
// red, green, blue, opacity, corners, radius, rotation.
const int COMMAND_SIZE = 11;

}  // namespace

// The page's side. The canvas is the element with id "canvas"; the font is
// the page's "VantorCell" face (loaded by the page from the shipped font
// before the game starts). Returns 0, or -1 when there is no page to draw in.
EM_JS(int, vt_web_open, (int width, int height, int columns, int rows, int char_size, int bg_r, int bg_g, int bg_b), {
  if (typeof document === 'undefined') return -1;
  var canvas = document.getElementById('canvas');
  if (!canvas) return -1;
  var ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  canvas.dataset.columns = columns;
  canvas.dataset.rows = rows;
  var context = canvas.getContext('2d', {alpha : false});
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.textBaseline = 'alphabetic';
  context.textAlign = 'left';
  Module.vtScreen = {
    canvas : canvas,
    context : context,
    width : width,
    height : height,
    cellWidth : width / columns,
    cellHeight : height / rows,
    charSize : char_size,
    font : 'bold ' + char_size + 'px VantorCell, monospace',
    background : 'rgb(' + bg_r + ',' + bg_g + ',' + bg_b + ')',
    styles : {},
    frames : 0
  };
  context.font = Module.vtScreen.font;
  context.fillStyle = Module.vtScreen.background;
  context.fillRect(0, 0, width, height);
  if (Module.onScreenOpened) Module.onScreenOpened(canvas);
  return 0;
});

// Repaints the canvas from `count` commands at `commands` (floats).
EM_JS(void, vt_web_present, (const float *commands, int count), {
  var screen = Module.vtScreen;
  if (!screen) return;
  var context = screen.context;
  var styles = screen.styles;
  function style(r, g, b, a) {
    // The CSS text is built once for each distinct colour and kept until the screen closes.
    // Opacity comes as 0 to 255 but CSS wants 0 to 1, so 255 becomes 1 and 51 becomes 0.2.
    var key = r + ',' + g + ',' + b + ',' + a;
    var found = styles[key];
    if (found === undefined) found = styles[key] = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    return found;
  }
  context.font = screen.font;
  context.fillStyle = screen.background;
  context.fillRect(0, 0, screen.width, screen.height);
  // The picture as text too, each character at its nearest cell.
  var columns = +screen.canvas.dataset.columns, rows = +screen.canvas.dataset.rows;
  var text = [], colors = [];
  for (var row = 0; row < rows; row++) {
    text.push(new Array(columns).fill(' '));
    colors.push(new Array(columns).fill(null));
  }
  var at = commands >> 2;
  for (var i = 0; i < count; i++, at += 11) {
    // `at` counts floats, not bytes, because HEAPF32 is indexed by four-byte elements. The offsets
    // follow the order in which push() writes a command.
    var x = HEAPF32[at + 1], y = HEAPF32[at + 2];
    var r = HEAPF32[at + 4], g = HEAPF32[at + 5], b = HEAPF32[at + 6], a = HEAPF32[at + 7];
    if (HEAPF32[at] === 0) {
      // A cell-sized patch of the background, then the glyph hanging from
      // the baseline one character size below the cell's corner.
      context.fillStyle = screen.background;
      // The patch is opaque, so it erases whatever was queued earlier under the cell, shapes
      // included. Drawing order therefore decides what stays visible, and even a space wipes its
      // cell.
      context.fillRect(x, y, screen.cellWidth, screen.cellHeight);
      var code = HEAPF32[at + 3];
      // Adding a half before rounding down picks the nearest cell: with cells 16 high, y = 39
      // gives row 2 and y = 40 gives row 3. A character outside the grid is left out of the text
      // copy.
      var cellRow = Math.floor(y / screen.cellHeight + 0.5), cellColumn = Math.floor(x / screen.cellWidth + 0.5);
      if (cellRow >= 0 && cellRow < rows && cellColumn >= 0 && cellColumn < columns) {
        text[cellRow][cellColumn] = String.fromCharCode(code);
        colors[cellRow][cellColumn] = [ r, g, b ];
      }
      if (code !== 32) {
        context.fillStyle = style(r, g, b, a);
        context.fillText(String.fromCharCode(code), x, y + screen.charSize);
      }
    } else {
      var points = HEAPF32[at + 8], radius = HEAPF32[at + 9], turn = HEAPF32[at + 10] * Math.PI / 180;
      var cos = Math.cos(turn), sin = Math.sin(turn);
      context.fillStyle = style(r, g, b, a);
      context.beginPath();
      // The first corner points straight up and the rest follow clockwise. Four points with radius
      // 10 give (10, 0), (20, 10), (10, 20) and (0, 10) before turning, a diamond inside a 20 by
      // 20 frame.
      for (var p = 0; p < points; p++) {
        // The corners of the figure's frame, turned around its top-left corner.
        var angle = p * 2 * Math.PI / points - Math.PI / 2;
        var px = radius + radius * Math.cos(angle), py = radius + radius * Math.sin(angle);
        var tx = x + px * cos - py * sin, ty = y + px * sin + py * cos;
        if (p === 0) context.moveTo(tx, ty); else context.lineTo(tx, ty);
      }
      context.closePath();
      context.fill();
    }
  }
  screen.text = text.map(function(cells) { return cells.join(""); });
  screen.colors = colors;
  screen.frames++;
});

// The page's callback runs first because it is given the canvas held in vtScreen. Once that is
// null, vt_web_present() returns without drawing.
EM_JS(void, vt_web_close, (), {
  if (Module.vtScreen && Module.onScreenClosed) Module.onScreenClosed(Module.vtScreen.canvas);
  Module.vtScreen = null;
});

const char *WebDisplay::getName() const { return "web"; }

// The font size comes from the smaller side of a cell and is cut to a whole number. For example,
// 1024 x 768 pixels with 80 x 24 characters give cells of 12.8 x 32, so a font scale of 1 yields
// size 12.
int WebDisplay::open(DisplaySettings &settings) {
  float cell_width = static_cast<float>(settings.horizontal_pixels) / static_cast<float>(settings.horizontal_chars);
  float cell_height = static_cast<float>(settings.vertical_pixels) / static_cast<float>(settings.vertical_chars);
  float cell = cell_height > cell_width ? cell_width : cell_height;
  int char_size = static_cast<int>(settings.font_scale * cell);
  if (vt_web_open(settings.horizontal_pixels, settings.vertical_pixels, settings.horizontal_chars,
                  settings.vertical_chars, char_size, settings.background[0], settings.background[1],
                  settings.background[2]) != 0) {
    LogManager::getInstance().writeLogAndStderr(
        "DisplayManager::startUp(): Error! No page to draw in (no canvas with the id 'canvas'). "
        "'headless:true,' in the configuration runs the game without one.");
    return -1;
  }
  m_open = true;
  m_commands.clear();
  // Input starts last because its mouse callbacks attach to the canvas, which vt_web_open() has
  // just found.
  m_input.start();
  return 0;
}

void WebDisplay::close() {
  // A second close, or one without a successful open, ends here, so the page is not told twice
  // that the screen closed.
  if (!m_open) return;
  m_input.stop();
  vt_web_close();
  m_commands.clear();
  m_open = false;
}

bool WebDisplay::isDrawing() const { return true; }

// The order of these fields is a contract with vt_web_present(), which reads them by offset. A
// change here needs the same change there, both in the offsets and in its step of 11, which does
// not use COMMAND_SIZE.
void WebDisplay::push(float kind, float x, float y, float code, Rgba color, float points, float radius,
                      float rotation) {
  const float command[COMMAND_SIZE] = {kind,
                                       x,
                                       y,
                                       code,
                                       static_cast<float>(color.r),
                                       static_cast<float>(color.g),
                                       static_cast<float>(color.b),
                                       static_cast<float>(color.a),
                                       points,
                                       radius,
                                       rotation};
  m_commands.insert(m_commands.end(), command, command + COMMAND_SIZE);
}

int WebDisplay::drawCharacter(float x, float y, char ch, Rgba color) {
  if (!m_open) return -1;
  // The cast through unsigned char keeps codes above 127 positive where char is signed: byte 0xE9
  // is sent as 233, not -23.
  push(0, x, y, static_cast<float>(static_cast<unsigned char>(ch)), color);
  return 0;
}

void WebDisplay::drawShape(const ShapeFigure &figure) {
  if (!m_open) return;
  push(1, figure.x, figure.y, 0, figure.fill, static_cast<float>(figure.points), figure.radius, figure.rotation);
}

void WebDisplay::present() {
  if (!m_open) return;
  // The count is in commands, so 22 queued floats are passed as 2. The page reads the array during
  // the call, which lets the queue be emptied right after. An empty queue still repaints the plain
  // background.
  vt_web_present(m_commands.data(), static_cast<int>(m_commands.size() / COMMAND_SIZE));
  m_commands.clear();
}

InputBackend *WebDisplay::input() { return &m_input; }

}  // namespace vt
