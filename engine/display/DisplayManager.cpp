/*
 * Draws characters onto a grid of cells by turning world positions into pixels and handing them to
 * a platform backend. startUp() copies the configured geometry, opens a backend and takes
 * ownership of it; while the manager is not started, draw calls return -1. A draw subtracts the
 * view corner, scales by the cell size and goes to the backend, and swapBuffers() then presents
 * the picture. The cell size is worked out from the stored pixel and character counts at each
 * conversion, so the free conversion functions depend on the single manager instance.
 */
#include "vantor/display/DisplayManager.h"

#include "vantor/core/Config.h"
#include "vantor/core/LogManager.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

DisplayManager::DisplayManager() {
  setType("DisplayManager");
  // Until start-up the cell geometry follows the configuration, so that cell
  // and pixel conversions made before it are meaningful.
  Config &config = Config::getInstance();
  m_window_horizontal_pixels = config.getWindowHorizontalPixels();
  m_window_vertical_pixels = config.getWindowVerticalPixels();
  m_window_horizontal_chars = config.getWindowHorizontalChars();
  m_window_vertical_chars = config.getWindowVerticalChars();
}

DisplayManager::~DisplayManager() {}

DisplayManager &DisplayManager::getInstance() {
  static DisplayManager display_manager;
  return display_manager;
}

// A second call returns 0 and leaves the open backend alone. When the backend cannot open, the
// result is -1: the local pointer destroys it, and neither m_backend nor the started state
// changes.
int DisplayManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("DisplayManager::startUp(): Already started.");
    return 0;
  }
  Config &config = Config::getInstance();
  DisplaySettings settings;
  // The configuration is read again because it may have changed since the constructor ran. Each
  // chained assignment gives the member and the request the same number.
  settings.horizontal_pixels = m_window_horizontal_pixels = config.getWindowHorizontalPixels();
  settings.vertical_pixels = m_window_vertical_pixels = config.getWindowVerticalPixels();
  settings.horizontal_chars = m_window_horizontal_chars = config.getWindowHorizontalChars();
  settings.vertical_chars = m_window_vertical_chars = config.getWindowVerticalChars();
  settings.title = config.getWindowTitle();
  settings.style = config.getWindowStyle();
  settings.font_file = config.getFontFile();
  settings.font_scale = config.getFontScale();
  colorToRGB(static_cast<Color>(config.getWindowBackgroundColor()), settings.background[0], settings.background[1],
             settings.background[2]);
  settings.show_mouse = config.getShowMouse();

  std::unique_ptr<DisplayBackend> backend = makeDisplayBackend();
  if (backend->open(settings) != 0) return -1;
  // The backend may have given another pixel size than the one asked for.
  m_window_horizontal_pixels = settings.horizontal_pixels;
  m_window_vertical_pixels = settings.vertical_pixels;
  // Stored only after open() succeeded and before Manager::startUp(), so a started manager has a
  // backend to call.
  m_backend = std::move(backend);
  Manager::startUp();
  log.writeLog(5, "DisplayManager::startUp(): successfully started.");
  return 0;
}

void DisplayManager::shutDown() {
  // The null check lets this run when no display was ever opened. The backend is closed before
  // reset() destroys it.
  if (m_backend != nullptr) m_backend->close();
  m_backend.reset();
  Manager::shutDown();
  LogManager::getInstance().writeLog(1, "DisplayManager::shutDown(): successfully stopped.");
}

Vector DisplayManager::getViewCorner() const { return m_view_corner; }
void DisplayManager::setViewCorner(Vector corner) { m_view_corner = corner; }

void DisplayManager::setSkipUnseenPixels(bool skip) { m_skip_unseen_pixels = skip; }
bool DisplayManager::getSkipUnseenPixels() const { return m_skip_unseen_pixels; }

namespace detail {
bool g_unseen_held = false;
}  // namespace detail

namespace {

// Whether nothing drawn now would be seen: the display is started on a
// backend that shows nothing (headless). Every character drawn is then
// refused at once, without a message.
bool pictureUnseen() {
  // A stopped display gives false here, although isDrawing() is false then too.
  const DisplayManager &display = DisplayManager::getInstance();
  return display.isStarted() && !display.isDrawing();
}

}  // namespace

// drawingUnseen() is asked only when a hold begins; a release short-circuits and stores false.
void DisplayManager::holdDrawingUnseen(bool hold) { detail::g_unseen_held = hold && drawingUnseen(); }

bool detail::drawingUnseenNow() { return DisplayManager::getInstance().getSkipUnseenPixels() && pictureUnseen(); }

int DisplayManager::drawCh(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!m_backend->isDrawing()) return -1;
  // With 800 pixels over 80 characters a cell is 10 pixels wide, so world x 8 under a view corner
  // at x 5 lands at pixel (8 - 5) * 10 = 30.
  Vector pixel = spacesToPixels(world_pos - m_view_corner);
  Rgba color;
  color.r = r;
  color.g = g;
  color.b = b;
  return m_backend->drawCharacter(pixel.getX(), pixel.getY(), ch, color);
}

int DisplayManager::drawCh(Vector world_pos, char ch, Color color) {
  // Refused at once when headless, started or not.
  if (Config::getInstance().getHeadless()) return -1;
  // CUSTOM and unknown colours leave the components alone: draw them white.
  unsigned char r = 255, g = 255, b = 255;
  colorToRGB(color, r, g, b);
  return drawCh(world_pos, ch, r, g, b);
}

// The result tells only whether the display could draw at all: what the single drawCh() calls
// return is not passed on, and an empty string gives 0.
int DisplayManager::drawString(Vector world_pos, std::string str, Justification just, Color color) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!m_backend->isDrawing()) return -1;
  float x = world_pos.getX();
  int length = static_cast<int>(str.size());
  // The halving is in whole cells. Five characters centred on x 10 start at 10 - 2 = 8 and cover 8
  // to 12; right justified they start at 5 and cover 5 to 9, leaving cell 10 itself free.
  if (just == CENTER_JUSTIFIED)
    x -= static_cast<float>(length / 2);
  else if (just == RIGHT_JUSTIFIED)
    x -= static_cast<float>(length);
  unsigned char r = 255, g = 255, b = 255;
  colorToRGB(color, r, g, b);
  for (int i = 0; i < length; i++) drawCh(Vector(x + static_cast<float>(i), world_pos.getY()), str[i], r, g, b);
  return 0;
}

int DisplayManager::swapBuffers() {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  // A backend that shows nothing gives -1 without a log line, unlike a display that is not
  // started.
  if (!m_backend->isDrawing()) return -1;
  m_backend->present();
  return 0;
}

int DisplayManager::getHorizontal() const { return m_window_horizontal_chars; }
int DisplayManager::getVertical() const { return m_window_vertical_chars; }
int DisplayManager::getHorizontalPixels() const { return m_window_horizontal_pixels; }
int DisplayManager::getVerticalPixels() const { return m_window_vertical_pixels; }

bool DisplayManager::isDrawing() const { return m_backend != nullptr && m_backend->isDrawing(); }

// The manager keeps ownership; the pointer must not be used after shutDown(), which destroys the
// backend.
DisplayBackend *DisplayManager::getBackend() const { return m_backend.get(); }

float charWidth() {
  DisplayManager &display = DisplayManager::getInstance();
  // Both counts are cast before dividing so that the fraction survives: 1000 pixels over 80
  // characters is 12.5, not 12.
  return static_cast<float>(display.getHorizontalPixels()) / static_cast<float>(display.getHorizontal());
}

float charHeight() {
  DisplayManager &display = DisplayManager::getInstance();
  return static_cast<float>(display.getVerticalPixels()) / static_cast<float>(display.getVertical());
}

Vector spacesToPixels(Vector spaces) {
  Vector pixels(spaces.getX() * charWidth(), spaces.getY() * charHeight());
  LogManager::getInstance().writeLog(30, "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)",
                                     spaces.getX(), spaces.getY(), pixels.getX(), pixels.getY());
  return pixels;
}

Vector pixelsToSpaces(Vector pixels) {
  // Nothing is rounded, so a point inside a cell gives a fraction: pixel 25 with cells 10 pixels
  // wide is 2.5.
  Vector spaces(pixels.getX() / charWidth(), pixels.getY() / charHeight());
  LogManager::getInstance().writeLog(30, "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)",
                                     pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
  return spaces;
}

}  // namespace vt
