#include "DisplayManager.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/VideoMode.hpp>
// After the media library's headers: Xlib defines macros (None) that clash
// with their names.
#include <X11/Xlib.h>

#include "Config.h"
#include "LogManager.h"
#include "WorldManager.h"

namespace vt {

namespace {

// The media library aborts the process when it finds no X server, so the
// display is tried first: a connection opened and closed again.
bool displayReachable() {
  ::Display *display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

// The largest window side the graphics system can give: the X protocol's
// limit, and the largest texture, which bounds what can be drawn into.
unsigned int largestWindowSide() {
  const unsigned int X_LIMIT = 32767;
  unsigned int texture = sf::Texture::getMaximumSize();
  return texture > 0 && texture < X_LIMIT ? texture : X_LIMIT;
}

}  // namespace

DisplayManager::DisplayManager()
    : m_font(std::make_unique<sf::Font>()),
      m_window_background_color(sf::Color::Black),
      m_code_point{},
      m_code_known{} {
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

int DisplayManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("DisplayManager::startUp(): Already started.");
    return 0;
  }
  Config &config = Config::getInstance();
  m_window_horizontal_pixels = config.getWindowHorizontalPixels();
  m_window_vertical_pixels = config.getWindowVerticalPixels();
  m_window_horizontal_chars = config.getWindowHorizontalChars();
  m_window_vertical_chars = config.getWindowVerticalChars();

  if (config.getHeadless()) {
    log.writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
  } else {
    if (!displayReachable()) {
      const char *name = std::getenv("DISPLAY");
      log.writeLogAndStderr(
          "DisplayManager::startUp(): Error! No display to open the window on (DISPLAY %s%s%s). The game needs an X "
          "display; 'headless:true,' in the configuration runs it without one.",
          name != nullptr ? "is '" : "is not set", name != nullptr ? name : "", name != nullptr ? "'" : "");
      return -1;
    }
    unsigned int largest = largestWindowSide();
    if (static_cast<unsigned int>(m_window_horizontal_pixels) > largest ||
        static_cast<unsigned int>(m_window_vertical_pixels) > largest) {
      log.writeLog(
          "DisplayManager::startUp(): Unsupported window size %d x %d pixels (the graphics system allows %u at most); "
          "using %d x %d.",
          m_window_horizontal_pixels, m_window_vertical_pixels, largest, DEFAULT_WINDOW_HORIZONTAL_PIXELS,
          DEFAULT_WINDOW_VERTICAL_PIXELS);
      m_window_horizontal_pixels = DEFAULT_WINDOW_HORIZONTAL_PIXELS;
      m_window_vertical_pixels = DEFAULT_WINDOW_VERTICAL_PIXELS;
    }
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.", static_cast<int>(desktop.width),
                 static_cast<int>(desktop.height));
    // Everything is drawn in the configured pixels; a window too large for
    // the screen shows them scaled down, and opens centred, wholly visible.
    sf::Vector2u configured(static_cast<unsigned int>(m_window_horizontal_pixels),
                            static_cast<unsigned int>(m_window_vertical_pixels));
    bool fullscreen = (config.getWindowStyle() & sf::Style::Fullscreen) != 0;
    sf::Vector2u on_screen = fullscreen ? configured : windowSizeOnScreen(configured, {desktop.width, desktop.height});
    if (on_screen != configured)
      log.writeLog("DisplayManager::startUp(): The window of %u x %u pixels is larger than the screen (%u x %u); "
                   "showing it at %u x %u.",
                   configured.x, configured.y, desktop.width, desktop.height, on_screen.x, on_screen.y);
    m_window.reset(new (std::nothrow)
        sf::RenderWindow(sf::VideoMode(on_screen.x, on_screen.y, 32), sf::String(config.getWindowTitle(), std::locale()),
                         static_cast<sf::Uint32>(config.getWindowStyle()), sf::ContextSettings()));
    if (m_window == nullptr) {
      log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
      return -1;
    }
    m_window->setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(configured.x), static_cast<float>(configured.y))));
    if (!fullscreen)
      m_window->setPosition(sf::Vector2i((static_cast<int>(desktop.width) - static_cast<int>(on_screen.x)) / 2,
                                           (static_cast<int>(desktop.height) - static_cast<int>(on_screen.y)) / 2));
    m_window->setMouseCursorVisible(config.getShowMouse());
    m_window->setVerticalSyncEnabled(true);

    if (!m_font->loadFromFile(config.getFontFile())) {
      log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.", config.getFontFile().c_str());
      m_window.reset();
      return -1;
    }
    // Characters fill the smaller side of a cell, scaled by the configuration.
    float cell = charHeight() > charWidth() ? charWidth() : charHeight();
    unsigned int character_size = static_cast<unsigned int>(config.getFontScale() * cell);
    m_window_background_color = colorToSFML(static_cast<Color>(config.getWindowBackgroundColor()));
    m_batch.setStyle(m_font.get(), character_size, sf::Vector2f(charWidth(), charHeight()), m_window_background_color);
    // The first picture is drawn before any swap has cleared a buffer.
    m_window->clear(m_window_background_color);
    m_batch.markTargetCleared();
  }
  Manager::startUp();
  log.writeLog(5, "DisplayManager::startUp(): successfully started.");
  return 0;
}

void DisplayManager::shutDown() {
  if (m_window != nullptr) m_window->close();
  m_window.reset();
  m_batch.clear();
  Manager::shutDown();
  LogManager::getInstance().writeLog(1, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::drawCh(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (m_window == nullptr) return -1;
  Vector pixel = spacesToPixels(worldToView(world_pos));

  // Characters are queued rather than drawn one by one (a draw call per
  // character costs a whole frame on a software renderer); the batch hands
  // them to the window in one call when the frame is shown or the window is
  // handed out.
  m_batch.add(sf::Vector2f(pixel.getX(), pixel.getY()), toCodePoint(ch), sf::Color(r, g, b, 255));
  return 0;
}

int DisplayManager::drawCh(Vector world_pos, char ch, Color color) {
  if (Config::getInstance().getHeadless()) return -1;
  // CUSTOM and unknown colours leave the components alone: draw them white,
  // as their SFML conversion does.
  unsigned char r = 255, g = 255, b = 255;
  colorToRGB(color, r, g, b);
  return drawCh(world_pos, ch, r, g, b);
}

int DisplayManager::drawString(Vector world_pos, std::string str, Justification just, Color color) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (Config::getInstance().getHeadless()) return -1;
  float x = world_pos.getX();
  int length = static_cast<int>(str.size());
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
  if (m_window == nullptr) return -1;
  flush();
  m_window->display();
  m_window->clear(m_window_background_color);
  m_batch.markTargetCleared();
  return 0;
}

sf::Uint32 DisplayManager::toCodePoint(char ch) {
  // Converted as a one-character string with the default locale would be,
  // once per byte value.
  unsigned char byte = static_cast<unsigned char>(ch);
  if (!m_code_known[byte]) {
    sf::String text(std::string(1, ch), std::locale());
    m_code_point[byte] = text.isEmpty() ? 0 : text[0];
    m_code_known[byte] = true;
  }
  return m_code_point[byte];
}

void DisplayManager::flush() {
  if (m_window != nullptr) m_batch.flush(*m_window);
}

int DisplayManager::getHorizontal() const { return m_window_horizontal_chars; }
int DisplayManager::getVertical() const { return m_window_vertical_chars; }
int DisplayManager::getHorizontalPixels() const { return m_window_horizontal_pixels; }
int DisplayManager::getVerticalPixels() const { return m_window_vertical_pixels; }

sf::RenderWindow *DisplayManager::getWindow() {
  flush();
  // Whatever the caller draws is out of the batch's sight: the patches of
  // the characters drawn after it must erase it.
  m_batch.markTargetDrawnOn();
  return m_window.get();
}

sf::Window *DisplayManager::getInputWindow() const { return m_window.get(); }

const CharacterBatch &DisplayManager::getBatch() const { return m_batch; }

float charWidth() {
  DisplayManager &display = DisplayManager::getInstance();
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

sf::Vector2u windowSizeOnScreen(sf::Vector2u configured, sf::Vector2u desktop) {
  double room_x = desktop.x > SCREEN_MARGIN ? desktop.x - SCREEN_MARGIN : 1;
  double room_y = desktop.y > SCREEN_MARGIN ? desktop.y - SCREEN_MARGIN : 1;
  if (configured.x == 0 || configured.y == 0 || (configured.x <= room_x && configured.y <= room_y)) return configured;
  double scale = std::min(room_x / configured.x, room_y / configured.y);
  return sf::Vector2u(std::max(1u, static_cast<unsigned int>(configured.x * scale)),
                      std::max(1u, static_cast<unsigned int>(configured.y * scale)));
}

Vector pixelsToSpaces(Vector pixels) {
  Vector spaces(pixels.getX() / charWidth(), pixels.getY() / charHeight());
  LogManager::getInstance().writeLog(30, "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)",
                                     pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
  return spaces;
}

sf::Color colorToSFML(Color color) {
  unsigned char r = 255, g = 255, b = 255;
  if (color == CUSTOM)
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color is CUSTOM.");
  else if (!colorToRGB(color, r, g, b))
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.", static_cast<int>(color));
  return sf::Color(r, g, b);
}

}  // namespace vt
