#pragma once
/// \file
/// The web page's display: a canvas drawn with the browser's 2D context.

#include <vector>

#include "vantor/platform/DisplayBackend.h"
#include "WebInput.h"

namespace vt {

/// Draws the grid into the page's canvas: the frame's characters and shapes
/// are queued as they come and handed to the page in one call when the frame
/// is shown, which repaints the whole canvas (a full screen costs a few
/// milliseconds of the page's time). The canvas keeps the drawing size in
/// pixels; the page scales it to fit its window.
class WebDisplay : public DisplayBackend {
 public:
  const char *getName() const override;
  int open(DisplaySettings &settings) override;
  void close() override;
  bool isDrawing() const override;
  int drawCharacter(float x, float y, char ch, Rgba color) override;
  void drawShape(const ShapeFigure &figure) override;
  void present() override;
  InputBackend *input() override;

 private:
  void push(float kind, float x, float y, float code, Rgba color, float points = 0, float radius = 0,
            float rotation = 0);

  bool m_open = false;
  /// The frame's drawing commands, COMMAND_SIZE floats each, in drawing order.
  std::vector<float> m_commands;
  WebInput m_input;
};

}  // namespace vt
