#pragma once

#include "Item.h"
#include "Vector.h"

// Which way a door's panel lies across its gap.
enum DoorOrientation : int {
  DOOR_HORIZONTAL = 1,
  DOOR_VERTICAL = 2,
};

// A door opened by the buttons of its id: it drops far below the room while
// open and comes home when released, once nothing stands in its way.
class Door : public Item {
 public:
  Door(vt::Vector position, int index, int id, DoorOrientation orientation);
  ~Door() override;
  int eventHandler(const vt::Event *event) override;

  int getId() const;
  bool isOpen() const;
  // Released, but held open by something standing in its way home.
  bool isWaiting() const;

 private:
  void close();
  void stopWaiting();
  vt::Object *blockerAtHome() const;

  int m_id;
  vt::Vector m_home;
  bool m_open;
  bool m_waiting;
};
