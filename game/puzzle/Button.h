#pragma once

#include "Item.h"
#include "Vector.h"

// A floor button: pressed while something stands on it, springing back a few
// steps after, or latched for good by an arrow.
class Button : public Item {
 public:
  Button(vt::Vector position, int index, int id, bool latched);
  ~Button() override;
  int eventHandler(const vt::Event *event) override;

  int getId() const;
  bool isPressed() const;
  bool isLatched() const;

 private:
  void step();

  int m_id;
  int m_count;
  int m_hold_steps;
  bool m_pressed;
  bool m_latched;
};
