#pragma once
/// \file
/// The platform's side of the display: a grid of cells shown somewhere.

#include <memory>
#include <string>

namespace vt {

struct InputFrame;
class InputBackend;

/// What a display is opened with, all taken from the configuration.
struct DisplaySettings {
  int horizontal_pixels = 1024;  ///< drawing width in pixels
  int vertical_pixels = 768;     ///< drawing height in pixels
  int horizontal_chars = 80;     ///< grid width in cells
  int vertical_chars = 24;       ///< grid height in cells
  std::string title;             ///< the window's title
  int style = 5;                 ///< window style bits: 5 title bar and close button, 8 full screen
  std::string font_file;         ///< the TrueType font the characters are drawn in
  float font_scale = 2.0f;       ///< characters fill this share of a cell's smaller side
  unsigned char background[3] = {0, 0, 0};  ///< background colour, red, green and blue
  bool show_mouse = false;       ///< whether the system's pointer shows over the display
};

/// A colour with its opacity, each 0 to 255.
struct Rgba {
  unsigned char r = 255;  ///< red
  unsigned char g = 255;  ///< green
  unsigned char b = 255;  ///< blue
  unsigned char a = 255;  ///< opacity: 0 transparent .. 255 opaque
};

/// A filled regular polygon, as a Shape asks for it: `points` corners on a
/// circle of `radius` pixels whose bounding square's top-left corner lies at
/// (`x`, `y`) before turning by `rotation` degrees around that corner.
struct ShapeFigure {
  int points = 30;        ///< corners (3 or more)
  float radius = 0;       ///< pixels
  float rotation = 0;     ///< degrees, clockwise
  float x = 0;            ///< left edge of the bounding square, drawing pixels
  float y = 0;            ///< top edge of the bounding square, drawing pixels
  Rgba fill;              ///< fill colour
};

/// One way of showing the engine's picture: a desktop window, a web page, a
/// terminal, or nothing at all (headless). The display manager owns one while
/// it is started and hands it cells in drawing pixels; the backend decides
/// how they become visible. Each backend also brings the input of the place
/// it draws in (input()), since keys and pointer belong to that place.
class DisplayBackend {
 public:
  virtual ~DisplayBackend();
  /// A short name for the log ("desktop", "headless", "web", "terminal").
  virtual const char *getName() const = 0;
  /// Opens the display; 0, or -1 after logging (and, where the player must
  /// know, printing on stderr) why not. A backend that cannot give the pixel
  /// size asked for sets the size it gives in `settings`.
  virtual int open(DisplaySettings &settings) = 0;
  /// Closes the display; it may be opened again.
  virtual void close() = 0;
  /// False when nothing drawn is ever seen (headless): the engine may then
  /// skip the work whose only result is pixels.
  virtual bool isDrawing() const = 0;
  /// Queues one character: its cell's top-left corner in drawing pixels, the
  /// byte (Latin-1) and the colour. 0 queued, -1 refused.
  virtual int drawCharacter(float x, float y, char ch, Rgba color) = 0;
  /// Draws a filled figure over what has been drawn so far this frame.
  virtual void drawShape(const ShapeFigure &figure) = 0;
  /// Shows the frame drawn since the last call, then starts the next one
  /// from the background colour.
  virtual void present() = 0;
  /// The input of the place this backend draws in, or null when it has none.
  virtual InputBackend *input() = 0;
};

/// The platform's side of input: reads what happened since the last read.
class InputBackend {
 public:
  virtual ~InputBackend();
  /// Replaces `frame` with the events since the last read and a snapshot of
  /// the keys, buttons and pointer taken after them.
  virtual void read(InputFrame &frame) = 0;
  /// Switches the platform's own key repeat on or off (where it has one):
  /// the engine reports held keys itself and wants one press per stroke.
  virtual void setKeyRepeat(bool enabled) = 0;
};

/// The display backend for this build and configuration: headless when the
/// configuration asks for it, otherwise the build's own (a desktop window, or
/// the page in a web build). Never null.
std::unique_ptr<DisplayBackend> makeDisplayBackend();

}  // namespace vt
