#pragma once

#include "Item.h"
#include "ObjectList.h"
#include "Vector.h"

class Room;

// The way out: opens for a hero holding five orbs and ends the game.
class ExitDoor : public Item {
 public:
  ExitDoor(vt::Vector position, int index, Room *room);
  ~ExitDoor() override;
  int eventHandler(const vt::Event *event) override;
  void activate() override;

  bool isOpening() const;

 private:
  void stepOpening();

  int m_animation_counter;
  bool m_opening;
  vt::ObjectList m_orb_icons;
  Room *m_room;
};
