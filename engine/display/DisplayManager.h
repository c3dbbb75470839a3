#pragma once
/// \file
/// The display manager: the character-cell window, colours and cell geometry.

#include <memory>
#include <string>

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "CharacterBatch.h"
#include "Color.h"
#include "Manager.h"
#include "Vector.h"

namespace sf {
class Font;
class RenderWindow;
class Window;
}  // namespace sf

namespace vt {

/// Where drawString() places a string relative to the given position.
enum Justification : int {
  LEFT_JUSTIFIED = 0,  ///< the string starts at the position
  CENTER_JUSTIFIED = 1,  ///< the string is centred on the position
  RIGHT_JUSTIFIED = 2,  ///< the string ends at the position
};

/// Owns the window and draws the character-cell picture: every character sits
/// on a cell of the grid, over a cell-sized patch of the background colour.
/// In headless mode there is no window and every draw is refused.
class DisplayManager : public Manager {
 public:
  /// The one display manager, created on first use.
  static DisplayManager &getInstance();
  /// Closes the window if shutDown() has not.
  ~DisplayManager() override;

  /// Opens the window and loads the font (no window when headless).
  int startUp() override;
  /// Closes the window.
  void shutDown() override;

  /// One character at a world position in cells; 0 drawn, -1 not drawn.
  int drawCh(Vector world_pos, char ch, Color color);
  /// One character at a world position in cells, in the colour (r, g, b);
  /// 0 drawn, -1 not drawn (headless, stopped, or outside the window).
  int drawCh(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b);
  /// One row of characters, placed by the justification.
  int drawString(Vector world_pos, std::string str, Justification just, Color color);
  /// Shows what was drawn since the last call and clears the next picture.
  int swapBuffers();

  /// Window width in cells.
  int getHorizontal() const;
  /// Window height in cells.
  int getVertical() const;
  /// Window width in pixels.
  int getHorizontalPixels() const;
  /// Window height in pixels.
  int getVerticalPixels() const;

  /// The window, or null when headless or stopped. Characters drawn so far are
  /// in the window before it is handed out, so whatever the caller draws goes
  /// over them and whatever it reads back includes them. For the rest of the
  /// frame the background patches of later characters are then drawn in full
  /// (they must erase what the caller drew), which costs a little more.
  sf::RenderWindow *getWindow();

  /// The window as a source of events and input state, or null when headless
  /// or stopped. Unlike getWindow() it flushes nothing: it is for reading the
  /// window, not for drawing into it.
  sf::Window *getInputWindow() const;

  /// The characters drawn since the window was last flushed, in drawing order
  /// (for measuring and testing the drawing).
  const CharacterBatch &getBatch() const;

 private:
  DisplayManager();
  sf::Uint32 toCodePoint(char ch);
  /// Draws the characters queued since the last flush into the window.
  void flush();

  /// Held by pointer so that users of this header need not know the font type.
  std::unique_ptr<sf::Font> m_font;
  std::unique_ptr<sf::RenderWindow> m_window;
  int m_window_horizontal_pixels;
  int m_window_vertical_pixels;
  int m_window_horizontal_chars;
  int m_window_vertical_chars;
  sf::Color m_window_background_color;
  /// Characters waiting to be drawn, in drawing order.
  CharacterBatch m_batch;
  sf::Uint32 m_code_point[256];
  bool m_code_known[256];
};

/// The width of one cell, in pixels.
float charWidth();
/// The height of one cell, in pixels.
float charHeight();
/// A position in cells as a position in pixels.
Vector spacesToPixels(Vector spaces);
/// A position in pixels as a position in cells.
Vector pixelsToSpaces(Vector pixels);
/// The size, in screen pixels, a window of `configured` pixels is given on a
/// desktop of `desktop` pixels: the configured size when it fits inside the
/// desktop less `SCREEN_MARGIN` pixels each way (room for a title bar and a
/// panel), otherwise scaled down to fit, both sides by the same factor so
/// that cells keep their proportions. Never smaller than 1 x 1.
sf::Vector2u windowSizeOnScreen(sf::Vector2u configured, sf::Vector2u desktop);
/// Screen pixels kept free around a window that has to be scaled down to fit.
const unsigned int SCREEN_MARGIN = 64;

/// White for CUSTOM and unknown values.
sf::Color colorToSFML(Color color);

}  // namespace vt
