#pragma once
/// \file
/// The display manager: the character-cell picture, colours and cell geometry.

#include <memory>
#include <string>

#include "vantor/base/Vector.h"
#include "vantor/core/Color.h"
#include "vantor/core/Manager.h"
#include "vantor/display/unseen.h"

namespace vt {

class DisplayBackend;

/// Where drawString() places a string relative to the given position.
enum Justification : int {
  LEFT_JUSTIFIED = 0,  ///< the string starts at the position
  CENTER_JUSTIFIED = 1,  ///< the string is centred on the position
  RIGHT_JUSTIFIED = 2,  ///< the string ends at the position
};

/// Draws the character-cell picture: every character sits on a cell of the
/// grid, over a cell-sized patch of the background colour. Where the picture
/// is shown is the platform's business (a DisplayBackend: a desktop window, a
/// web page, a terminal); in headless mode it is shown nowhere and every draw
/// is refused.
class DisplayManager : public Manager {
 public:
  /// The one display manager, created on first use.
  static DisplayManager &getInstance();
  /// Closes the display if shutDown() has not.
  ~DisplayManager() override;

  /// Opens the platform's display (a window, unless headless) and loads the font.
  int startUp() override;
  /// Closes the display.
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

  /// True while started with a display whose picture is seen (false when
  /// headless or stopped): work whose only result is pixels can be skipped
  /// when this is false.
  bool isDrawing() const;

  /// The platform's display while started, or null when stopped.
  DisplayBackend *getBackend() const;

  /// The world position at the view's top left corner: drawing at a world
  /// position draws that far from it. The world manager keeps it current.
  Vector getViewCorner() const;
  /// Moves the view's top left corner (WorldManager::setView() and
  /// WorldManager::setViewPosition() call this).
  void setViewCorner(Vector corner);

  /// Whether drawing in a run without a window skips the work whose only
  /// result is pixels (true, the default); WorldManager::setSkipUnseenPixels()
  /// sets it.
  void setSkipUnseenPixels(bool skip);
  /// True (the default) when drawing without a window skips making pixels.
  bool getSkipUnseenPixels() const;
  /// While held, drawingUnseen() keeps the answer it had when the hold began,
  /// without asking again: the world manager holds it over its walk of every
  /// object. Released with false.
  void holdDrawingUnseen(bool hold);

 private:
  DisplayManager();

  std::unique_ptr<DisplayBackend> m_backend;
  int m_window_horizontal_pixels;
  int m_window_vertical_pixels;
  int m_window_horizontal_chars;
  int m_window_vertical_chars;
  Vector m_view_corner;
  bool m_skip_unseen_pixels = true;
};

/// The width of one cell, in pixels.
float charWidth();
/// The height of one cell, in pixels.
float charHeight();
/// A position in cells as a position in pixels.
Vector spacesToPixels(Vector spaces);
/// A position in pixels as a position in cells.
Vector pixelsToSpaces(Vector pixels);

}  // namespace vt
