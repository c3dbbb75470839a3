#pragma once
/// \file
/// The terminal's display: the grid drawn with escape sequences in the
/// terminal the program was started from.

#include <vector>

#include "TerminalInput.h"
#include "TerminalScreen.h"
#include "TerminalSession.h"
#include "vantor/platform/DisplayBackend.h"

namespace vt {

/// Draws the grid in a terminal (TerminalSession), one character per cell,
/// writing each frame only the cells that changed (TerminalScreen), and reads
/// its keys and mouse (TerminalInput). Characters at a position between two
/// cells go to the nearest one, the upper or left one when half-way: objects
/// one cell in size that do not overlap never share a cell, so what is seen
/// is what the window shows (a hero half a row away from a wall stands on
/// the row beside it, not on it). Shapes fill the cells whose centres they
/// cover.
class TerminalDisplay : public DisplayBackend {
 public:
  const char *getName() const override;
  int open(DisplaySettings &settings) override;
  void close() override;
  bool isDrawing() const override;
  int drawCharacter(float x, float y, char ch, Rgba color) override;
  void drawShape(const ShapeFigure &figure) override;
  void present() override;
  InputBackend *input() override;

  /// The terminal the next open() takes: standard input and output unless
  /// a test or a measurement names others (a pseudo-terminal of its own).
  static void useDescriptors(int in_fd, int out_fd);

  /// The frame being composed (after present(): the frame just shown).
  const TerminalScreen &getScreen() const;
  /// Frames shown since open(), the bytes written for them and the seconds
  /// spent composing and writing them.
  long long getFrames() const;
  long long getBytes() const;
  double getSeconds() const;
  /// What one frame cost.
  struct FrameCost {
    long long bytes;  ///< bytes written
    double seconds;   ///< time taken to find the changed cells and write them
  };
  /// Appends each frame's cost to `costs` from now on (null: stops).
  void recordCosts(std::vector<FrameCost> *costs);

 private:
  void fitTerminal();
  // The first drawing after a frame was shown starts the next one.
  void startFrame();

  TerminalSession m_session;
  TerminalScreen m_screen;
  TerminalInput m_input;
  std::string m_out;
  float m_cell_width = 1;
  float m_cell_height = 1;
  bool m_open = false;
  bool m_frame_shown = false;
  long long m_frames = 0;
  long long m_bytes = 0;
  double m_seconds = 0;
  std::vector<FrameCost> *m_costs = nullptr;
};

/// The cell a character at `position` (in cells, a fraction between two)
/// is shown in: the nearest, the lower-numbered one when half-way.
int nearestCell(float position);

}  // namespace vt
