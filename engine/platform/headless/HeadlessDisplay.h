#pragma once
/// \file
/// The display of a run without one: nothing is shown and nothing is read.

#include "vantor/platform/DisplayBackend.h"

namespace vt {

/// No window, no input: every character is refused, shapes and frames go
/// nowhere. Runs of the game without a screen (tests, replays, servers) use it.
class HeadlessDisplay : public DisplayBackend {
 public:
  const char *getName() const override;
  int open(DisplaySettings &settings) override;
  void close() override;
  bool isDrawing() const override;
  int drawCharacter(float x, float y, char ch, Rgba color) override;
  void drawShape(const ShapeFigure &figure) override;
  void present() override;
  InputBackend *input() override;
};

}  // namespace vt
