#include "SfmlDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/VideoMode.hpp>
// After the media library's headers: Xlib defines macros (None) that clash
// with their names.
#include <X11/Xlib.h>

#include "vantor/core/Config.h"
#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"

namespace vt {

namespace {

// The largest window side the graphics system can give: the X protocol's
// limit, and the largest texture, which bounds what can be drawn into.
unsigned int largestWindowSide() {
  const unsigned int X_LIMIT = 32767;
  unsigned int texture = sf::Texture::getMaximumSize();
  return texture > 0 && texture < X_LIMIT ? texture : X_LIMIT;
}

// The window style bit of full screen.
const int FULLSCREEN_STYLE = 8;

}  // namespace

SfmlDisplay::SfmlDisplay()
    : m_font(std::make_unique<sf::Font>()), m_background(sf::Color::Black), m_code_point{}, m_code_known{} {}

SfmlDisplay::~SfmlDisplay() { close(); }

const char *SfmlDisplay::getName() const { return "desktop"; }

int SfmlDisplay::open(DisplaySettings &settings) {
  LogManager &log = LogManager::getInstance();
  // The media library aborts the process when it finds no X server, so the
  // display is tried first. The connection stays open until the window is
  // gone: closing it could leave the server without a client, and a server
  // that resets then refuses the window's own connection.
  m_x_connection = XOpenDisplay(nullptr);
  if (m_x_connection == nullptr) {
    const char *name = std::getenv("DISPLAY");
    log.writeLogAndStderr(
        "DisplayManager::startUp(): Error! No display to open the window on (DISPLAY %s%s%s). The game needs an X "
        "display; 'headless:true,' in the configuration runs it without one.",
        name != nullptr ? "is '" : "is not set", name != nullptr ? name : "", name != nullptr ? "'" : "");
    return -1;
  }
  int horizontal_pixels = settings.horizontal_pixels;
  int vertical_pixels = settings.vertical_pixels;
  unsigned int largest = largestWindowSide();
  if (static_cast<unsigned int>(horizontal_pixels) > largest || static_cast<unsigned int>(vertical_pixels) > largest) {
    log.writeLog(
        "DisplayManager::startUp(): Unsupported window size %d x %d pixels (the graphics system allows %u at most); "
        "using %d x %d.",
        horizontal_pixels, vertical_pixels, largest, DEFAULT_WINDOW_HORIZONTAL_PIXELS, DEFAULT_WINDOW_VERTICAL_PIXELS);
    horizontal_pixels = settings.horizontal_pixels = DEFAULT_WINDOW_HORIZONTAL_PIXELS;
    vertical_pixels = settings.vertical_pixels = DEFAULT_WINDOW_VERTICAL_PIXELS;
  }
  sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.", static_cast<int>(desktop.width),
               static_cast<int>(desktop.height));
  // Everything is drawn in the configured pixels; a window too large for
  // the screen shows them scaled down, and opens centred, wholly visible.
  sf::Vector2u configured(static_cast<unsigned int>(horizontal_pixels), static_cast<unsigned int>(vertical_pixels));
  bool fullscreen = (settings.style & FULLSCREEN_STYLE) != 0;
  sf::Vector2u on_screen = fullscreen ? configured : windowSizeOnScreen(configured, {desktop.width, desktop.height});
  if (on_screen != configured)
    log.writeLog("DisplayManager::startUp(): The window of %u x %u pixels is larger than the screen (%u x %u); "
                 "showing it at %u x %u.",
                 configured.x, configured.y, desktop.width, desktop.height, on_screen.x, on_screen.y);
  m_window.reset(new (std::nothrow)
      sf::RenderWindow(sf::VideoMode(on_screen.x, on_screen.y, 32), sf::String(settings.title, std::locale()),
                       static_cast<sf::Uint32>(settings.style), sf::ContextSettings()));
  if (m_window == nullptr) {
    log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
    close();
    return -1;
  }
  m_window->setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(configured.x), static_cast<float>(configured.y))));
  if (!fullscreen)
    m_window->setPosition(sf::Vector2i((static_cast<int>(desktop.width) - static_cast<int>(on_screen.x)) / 2,
                                         (static_cast<int>(desktop.height) - static_cast<int>(on_screen.y)) / 2));
  m_window->setMouseCursorVisible(settings.show_mouse);
  m_window->setVerticalSyncEnabled(true);

  if (!m_font->loadFromFile(settings.font_file)) {
    log.writeLogAndStderr("DisplayManager::startUp(): Unable to load font from file '%s'.", settings.font_file.c_str());
    close();
    return -1;
  }
  // Characters fill the smaller side of a cell, scaled by the configuration.
  float cell_width = static_cast<float>(horizontal_pixels) / static_cast<float>(settings.horizontal_chars);
  float cell_height = static_cast<float>(vertical_pixels) / static_cast<float>(settings.vertical_chars);
  float cell = cell_height > cell_width ? cell_width : cell_height;
  unsigned int character_size = static_cast<unsigned int>(settings.font_scale * cell);
  m_background = sf::Color(settings.background[0], settings.background[1], settings.background[2]);
  m_batch.setStyle(m_font.get(), character_size, sf::Vector2f(cell_width, cell_height), m_background);
  // The first picture is drawn before any swap has cleared a buffer.
  m_window->clear(m_background);
  m_batch.markTargetCleared();
  m_input.attach(m_window.get(), m_x_connection);
  return 0;
}

void SfmlDisplay::close() {
  m_input.attach(nullptr, nullptr);
  if (m_window != nullptr) m_window->close();
  m_window.reset();
  m_batch.clear();
  // Only now that the window's own connection is gone.
  if (m_x_connection != nullptr) XCloseDisplay(m_x_connection);
  m_x_connection = nullptr;
}

bool SfmlDisplay::isDrawing() const { return true; }

int SfmlDisplay::drawCharacter(float x, float y, char ch, Rgba color) {
  if (m_window == nullptr) return -1;
  // Characters are queued rather than drawn one by one (a draw call per
  // character costs a whole frame on a software renderer); the batch hands
  // them to the window in one call when the frame is shown or the window is
  // handed out.
  m_batch.add(sf::Vector2f(x, y), toCodePoint(ch), sf::Color(color.r, color.g, color.b, color.a));
  return 0;
}

void SfmlDisplay::drawShape(const ShapeFigure &figure) {
  sf::RenderWindow *window = getWindow();
  if (window == nullptr) return;
  // One figure serves every shape: no allocation per draw.
  static sf::CircleShape shape(0, 30);
  shape.setPointCount(static_cast<std::size_t>(figure.points));
  shape.setRadius(figure.radius);
  shape.setRotation(figure.rotation);
  shape.setPosition(figure.x, figure.y);
  shape.setFillColor(sf::Color(figure.fill.r, figure.fill.g, figure.fill.b, figure.fill.a));
  window->draw(shape);
}

void SfmlDisplay::present() {
  if (m_window == nullptr) return;
  flush();
  m_window->display();
  m_window->clear(m_background);
  m_batch.markTargetCleared();
}

InputBackend *SfmlDisplay::input() { return &m_input; }

sf::Uint32 SfmlDisplay::toCodePoint(char ch) {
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

void SfmlDisplay::flush() {
  if (m_window != nullptr) m_batch.flush(*m_window);
}

sf::RenderWindow *SfmlDisplay::getWindow() {
  flush();
  // Whatever the caller draws is out of the batch's sight: the patches of
  // the characters drawn after it must erase it.
  m_batch.markTargetDrawnOn();
  return m_window.get();
}

const CharacterBatch &SfmlDisplay::getBatch() const { return m_batch; }

sf::Vector2u windowSizeOnScreen(sf::Vector2u configured, sf::Vector2u desktop) {
  double room_x = desktop.x > SCREEN_MARGIN ? desktop.x - SCREEN_MARGIN : 1;
  double room_y = desktop.y > SCREEN_MARGIN ? desktop.y - SCREEN_MARGIN : 1;
  if (configured.x == 0 || configured.y == 0 || (configured.x <= room_x && configured.y <= room_y)) return configured;
  double scale = std::min(room_x / configured.x, room_y / configured.y);
  return sf::Vector2u(std::max(1u, static_cast<unsigned int>(configured.x * scale)),
                      std::max(1u, static_cast<unsigned int>(configured.y * scale)));
}

sf::Color colorToSFML(Color color) {
  unsigned char r = 255, g = 255, b = 255;
  if (color == CUSTOM)
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color is CUSTOM.");
  else if (!colorToRGB(color, r, g, b))
    LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.", static_cast<int>(color));
  return sf::Color(r, g, b);
}

SfmlDisplay *desktopDisplay() { return dynamic_cast<SfmlDisplay *>(DisplayManager::getInstance().getBackend()); }

}  // namespace vt

namespace vt {

sf::RenderWindow *desktopWindow() {
  SfmlDisplay *display = desktopDisplay();
  return display != nullptr ? display->getWindow() : nullptr;
}

}  // namespace vt
