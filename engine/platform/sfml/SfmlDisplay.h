#pragma once
/// \file
/// The desktop display: a window of the media library, drawn in one batch a frame.

#include <memory>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "CharacterBatch.h"
#include "vantor/core/Color.h"
#include "vantor/platform/DisplayBackend.h"
#include "SfmlInput.h"

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

struct _XDisplay;

namespace vt {

/// A desktop window showing the grid: each character a cell-sized patch of
/// the background with the glyph over it, queued in a CharacterBatch and
/// drawn in one call when the frame is shown or the window handed out.
class SfmlDisplay : public DisplayBackend {
 public:
  SfmlDisplay();
  ~SfmlDisplay() override;
  const char *getName() const override;
  int open(DisplaySettings &settings) override;
  void close() override;
  bool isDrawing() const override;
  int drawCharacter(float x, float y, char ch, Rgba color) override;
  void drawShape(const ShapeFigure &figure) override;
  void present() override;
  InputBackend *input() override;

  /// The window, or null when closed. Characters drawn so far are in the
  /// window before it is handed out, so whatever the caller draws goes over
  /// them and whatever it reads back includes them. For the rest of the
  /// frame the patches of later characters are then drawn in full (they
  /// must erase what the caller drew), which costs a little more.
  sf::RenderWindow *getWindow();
  /// The characters queued since the window was last flushed, in drawing order.
  const CharacterBatch &getBatch() const;

 private:
  sf::Uint32 toCodePoint(char ch);
  void flush();

  std::unique_ptr<sf::Font> m_font;
  std::unique_ptr<sf::RenderWindow> m_window;
  /// A connection to the X server, opened before the window and kept until
  /// it is gone: a server whose last client leaves resets itself, and the
  /// window's own connection would then fail. The input reads through it too.
  _XDisplay *m_x_connection = nullptr;
  SfmlInput m_input;
  sf::Color m_background;
  CharacterBatch m_batch;
  sf::Uint32 m_code_point[256];
  bool m_code_known[256];
};

/// The size, in screen pixels, a window of `configured` pixels is given on a
/// desktop of `desktop` pixels: the configured size when it fits inside the
/// desktop less `SCREEN_MARGIN` pixels each way (room for a title bar and a
/// panel), otherwise scaled down to fit, both sides by the same factor so
/// that cells keep their proportions. Never smaller than 1 x 1.
sf::Vector2u windowSizeOnScreen(sf::Vector2u configured, sf::Vector2u desktop);
/// Screen pixels kept free around a window that has to be scaled down to fit.
const unsigned int SCREEN_MARGIN = 64;

/// The media library's colour for an engine colour; white for CUSTOM and unknown values.
sf::Color colorToSFML(Color color);

/// The desktop display of a started display manager, or null (headless, or
/// another backend): for tests and tools that read the window back.
SfmlDisplay *desktopDisplay();
/// The desktop display's window (see SfmlDisplay::getWindow()), or null.
sf::RenderWindow *desktopWindow();

}  // namespace vt
