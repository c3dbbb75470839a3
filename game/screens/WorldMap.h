#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "Object.h"

class Room;
class RoomGraph;

// One character of the map's picture.
struct MapCell {
  char ch = ' ';
  vt::Color color = vt::WHITE;
};

// The map as rows of characters, `columns` wide and `rows` high: every room
// seen so far as a box in its place, joined to its neighbours, with what
// still waits in it (a chest, locked doors, a tool) or a chest opened; the
// hero's room `here` stands out; a way out of a seen room into one not yet
// seen ends in a question mark. A title and a legend fill the free corners.
std::vector<std::vector<MapCell>> mapPicture(const RoomGraph &graph, const Room *here, int columns, int rows);

// The map, shown over the whole window while the hero holds the game still
// (M opens and closes it). It only draws.
class WorldMap : public vt::Object {
 public:
  explicit WorldMap(const Room *here);
  ~WorldMap() override;
  int draw() override;

 private:
  const Room *m_here;
};
