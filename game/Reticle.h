#pragma once

#include "Object.h"

// The red '+' that follows the mouse, showing where shots go.
class Reticle : public vt::Object {
 public:
  Reticle();
  int eventHandler(const vt::Event *event) override;
  int draw() override;
};
