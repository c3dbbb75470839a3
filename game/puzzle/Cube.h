#pragma once

#include "Item.h"
#include "Vector.h"

// A cube the hero carries and puts down, for instance to hold a button.
class Cube : public Item {
 public:
  Cube(vt::Vector position, int index);
  ~Cube() override;
  int eventHandler(const vt::Event *event) override;

  vt::Object *getCarrier() const;
  void setCarrier(vt::Object *carrier);

 private:
  vt::Object *m_carrier;
};
