#pragma once

#include "Item.h"
#include "Vector.h"

// A door opened by the buttons of its id: it drops far below the room while
// open and comes home when released.
class Door : public Item {
 public:
  // Orientation 1 is a horizontal door, 2 a vertical one.
  Door(vt::Vector position, int index, int id, int orientation);
  ~Door() override;
  int eventHandler(const vt::Event *event) override;

  int getId() const;
  bool isOpen() const;

 private:
  int m_id;
  vt::Vector m_home;
  bool m_open;
};
