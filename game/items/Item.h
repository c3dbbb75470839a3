#pragma once

#include "Object.h"

// Base of every interactive room object. It remembers the index of the room
// record it came from, and is activated when the hero touches it.
class Item : public vt::Object {
 public:
  Item();
  int eventHandler(const vt::Event *event) override;
  virtual void activate();

  int getIndex() const;
  void setIndex(int index);

 private:
  int m_index;
};
