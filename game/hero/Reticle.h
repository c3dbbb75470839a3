#pragma once

#include "Object.h"

// The magenta '+' that follows the mouse, showing where shots go. It shows
// only once the mouse has moved: until then it would sit on the hero, who
// starts where the reticle does.
class Reticle : public vt::Object {
 public:
  Reticle();
  int eventHandler(const vt::Event *event) override;
  int draw() override;

 private:
  bool m_placed = false;
};
