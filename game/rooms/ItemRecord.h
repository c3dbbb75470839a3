#pragma once

// One item cell of a room file: the game's memory of that item between visits.
struct ItemRecord {
  int kind = 0;
  float x = 0;
  float y = 0;
  // Running number of the item in the file; the object carries it too.
  int index = 0;
  // Pairs buttons with doors.
  int id = -1;
  // For power-ups: 0 portal gun, 1 sword.
  int variant = -1;
  // A button latched by an arrow shows pressed for good.
  bool latched = false;
  // Cleared once the item is used up: it is not created again.
  bool present = true;
};
