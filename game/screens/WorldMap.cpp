#include "WorldMap.h"

#include "DisplayManager.h"
#include "ItemRecord.h"
#include "PowerUp.h"
#include "Room.h"
#include "RoomGraph.h"
#include "WorldManager.h"

namespace {

// Where each room stands on the map, in slots of the map's grid (x to the
// right, y down). The world does not lie flat: going round some loops of
// rooms does not bring you back where you started. So a few links are drawn
// longer than one slot (01 to 02, 08 to 14, 16 to 17, 15 to 20), which keeps
// every room beside its neighbours on the side the way between them leads.
struct Place {
  const char *room;
  int x;
  int y;
};
const Place PLACES[] = {
    {"06", 3, 0},  {"07", 4, 0},                                                               //
    {"17", 0, 1},  {"18", 1, 1}, {"02", 2, 1}, {"03", 3, 1}, {"04", 4, 1}, {"05", 5, 1},       //
    {"19", 1, 2},  {"10", 4, 2},                                                               //
    {"16", 0, 3},  {"15", 1, 3}, {"01", 2, 3}, {"08", 3, 3}, {"09", 4, 3}, {"11", 5, 3},       //
    {"00", 2, 4},  {"13", 4, 4}, {"12", 5, 4},                                                 //
    {"21", 0, 5},  {"20", 1, 5}, {"22", 2, 5},                                                 //
    {"15.2", 2, 6}, {"14", 3, 6},
};

// A slot is 13 columns and 4 rows: a box 11 wide and 3 high, and the gap a
// way between two boxes is drawn in.
const int SLOT_W = 13;
const int SLOT_H = 4;
const int BOX_W = 11;
const int BOX_H = 3;
const int LEFT = 1;
const int TOP = 1;

const char *const LEGEND[] = {"@ you are here", "$ a chest waiting", "* a chest opened", "L a locked door",
                              "G portal gun  S sword", "? a room not yet seen"};

const Place *placeOf(const std::string &room) {
  for (const Place &place : PLACES)
    if (room == place.room) return &place;
  return nullptr;
}

class Canvas {
 public:
  Canvas(int columns, int rows) : m_cells(static_cast<std::size_t>(rows < 0 ? 0 : rows)) {
    for (auto &row : m_cells) row.resize(static_cast<std::size_t>(columns < 0 ? 0 : columns));
  }
  void put(int x, int y, char ch, vt::Color color) {
    if (y < 0 || y >= static_cast<int>(m_cells.size())) return;
    if (x < 0 || x >= static_cast<int>(m_cells[y].size())) return;
    m_cells[y][x].ch = ch;
    m_cells[y][x].color = color;
  }
  void write(int x, int y, const std::string &text, vt::Color color) {
    for (std::size_t i = 0; i < text.size(); i++) put(x + static_cast<int>(i), y, text[i], color);
  }
  std::vector<std::vector<MapCell>> take() { return std::move(m_cells); }

 private:
  std::vector<std::vector<MapCell>> m_cells;
};

int boxLeft(const Place &place) { return LEFT + place.x * SLOT_W; }
int boxTop(const Place &place) { return TOP + place.y * SLOT_H; }

void drawBox(Canvas &canvas, const Place &place, vt::Color color) {
  int left = boxLeft(place);
  int top = boxTop(place);
  for (int x = left; x < left + BOX_W; x++) {
    char edge = x == left || x == left + BOX_W - 1 ? '+' : '-';
    canvas.put(x, top, edge, color);
    canvas.put(x, top + BOX_H - 1, edge, color);
  }
  canvas.put(left, top + 1, '|', color);
  canvas.put(left + BOX_W - 1, top + 1, '|', color);
}

// What a seen room still holds, or has given, as marks after its name.
void drawContents(Canvas &canvas, const Place &place, const Room &room, bool here) {
  int x = boxLeft(place) + 1;
  int y = boxTop(place) + 1;
  std::string name = place.room;
  canvas.write(x, y, name, here ? vt::YELLOW : vt::WHITE);
  x += static_cast<int>(name.size()) + 1;
  int end = boxLeft(place) + BOX_W - 1;
  auto mark = [&](char ch, vt::Color color) {
    if (x < end) canvas.put(x++, y, ch, color);
  };
  if (here) mark('@', vt::YELLOW);
  for (const ItemRecord &item : room.getItems()) {
    if (item.kind == ITEM_CHEST) mark(item.present ? '$' : '*', item.present ? vt::YELLOW : vt::GREEN);
  }
  for (const ItemRecord &item : room.getItems()) {
    if (!item.present) continue;
    if (item.kind == ITEM_LOCKED_DOOR_H || item.kind == ITEM_LOCKED_DOOR_V) mark('L', vt::YELLOW);
    if (item.kind == ITEM_POWERUP) mark(item.variant == POWERUP_SWORD ? 'S' : 'G', vt::CYAN);
  }
}

// The way from a seen room to its neighbour on one side, in the gap between
// their boxes.
void drawWay(Canvas &canvas, const Place &from, const Place &to, vt::Color color) {
  if (from.y == to.y) {
    const Place &west = from.x < to.x ? from : to;
    const Place &east = from.x < to.x ? to : from;
    int y = boxTop(west) + 1;
    for (int x = boxLeft(west) + BOX_W; x < boxLeft(east); x++) canvas.put(x, y, '-', color);
  } else {
    const Place &north = from.y < to.y ? from : to;
    const Place &south = from.y < to.y ? to : from;
    int x = boxLeft(north) + BOX_W / 2;
    for (int y = boxTop(north) + BOX_H; y < boxTop(south); y++) canvas.put(x, y, '|', color);
  }
}

}  // namespace

std::vector<std::vector<MapCell>> mapPicture(const RoomGraph &graph, const Room *here, int columns, int rows) {
  Canvas canvas(columns, rows);
  // The title in the free slots of the top row, the legend in those of the
  // bottom right.
  canvas.write(LEFT + 1, TOP, "MAP of the rooms seen", vt::WHITE);
  canvas.write(LEFT + 1, TOP + 1, "M: back to the game", vt::WHITE);
  int legend_left = LEFT + 4 * SLOT_W + 1;
  int legend_top = TOP + 5 * SLOT_H;
  for (std::size_t i = 0; i < sizeof LEGEND / sizeof LEGEND[0]; i++)
    canvas.write(legend_left, legend_top + static_cast<int>(i), LEGEND[i],
                 i + 1 == sizeof LEGEND / sizeof LEGEND[0] ? vt::BLUE : vt::WHITE);

  const RoomSide sides[] = {NORTH_SIDE, SOUTH_SIDE, WEST_SIDE, EAST_SIDE};
  for (const std::string &name : graph.seenNames()) {
    const Place *place = placeOf(name);
    const Room *room = graph.getRoom(name);
    if (place == nullptr || room == nullptr) continue;
    for (RoomSide side : sides) {
      const Room *next = room->getNeighbour(side);
      const Place *there = next != nullptr ? placeOf(graph.nameOf(next)) : nullptr;
      if (there == nullptr) continue;
      bool seen = graph.isSeen(there->room);
      drawWay(canvas, *place, *there, seen ? vt::WHITE : vt::BLUE);
      if (!seen) canvas.put(boxLeft(*there) + BOX_W / 2, boxTop(*there) + 1, '?', vt::BLUE);
    }
  }
  for (const std::string &name : graph.seenNames()) {
    const Place *place = placeOf(name);
    const Room *room = graph.getRoom(name);
    if (place == nullptr || room == nullptr) continue;
    bool is_here = room == here;
    drawBox(canvas, *place, is_here ? vt::YELLOW : vt::WHITE);
    drawContents(canvas, *place, *room, is_here);
  }
  return canvas.take();
}

WorldMap::WorldMap(const Room *here) : m_here(here) {
  setType("World Map");
  setSolidness(vt::SPECTRAL);
  setAltitude(vt::MAX_ALTITUDE);
}

WorldMap::~WorldMap() {}

int WorldMap::draw() {
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  int columns = display.getHorizontal();
  int rows = display.getVertical();
  std::vector<std::vector<MapCell>> picture = mapPicture(RoomGraph::getInstance(), m_here, columns, rows);
  int result = 0;
  // Every cell, blanks too: a blank covers whatever was drawn there before.
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < columns; x++) {
      const MapCell &cell = picture[y][x];
      result += display.drawCh(vt::viewToWorld(vt::Vector(static_cast<float>(x), static_cast<float>(y))), cell.ch,
                               cell.color);
    }
  return result;
}
