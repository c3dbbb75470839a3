// Checks over the game's real data: the repository's sprite and room files
// and the sounds the build synthesises.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ResourceManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "Frame.h"
#include "Sprite.h"
#include "pieces.h"
#include "resources.h"
#include "shell_support.h"
#include "test_support.h"

namespace {

const char *const SOUND_LABELS[] = {"breakable", "equip-sword", "equip-orb",        "sword-slash",      "arrow-shoot",
                                    "win",       "keys",        "blue-portal-open", "blue-portal-shoot", "blocked"};

using DataTest = vt_test::GameShellTest;

TEST_F(DataTest, EverySpriteSoundAndTheMusicLoad) {
  startEngine();
  for (const std::string &line : logMessages()) {
    EXPECT_FALSE(vt_test::contains(line, "not loaded")) << line;
    EXPECT_FALSE(vt_test::contains(line, "Error")) << line;
    EXPECT_FALSE(vt_test::contains(line, "Warning")) << line;
  }
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  for (const std::string &label : spriteLabels()) EXPECT_NE(resources.getSprite(label), nullptr) << label;
  // Every room piece shows a sprite the game loads.
  for (const Piece &piece : roomPieces()) EXPECT_NE(resources.getSprite(piece.sprite), nullptr) << piece.legend;
  for (const char *label : SOUND_LABELS) EXPECT_NE(resources.getSound(label), nullptr) << label;
  EXPECT_NE(resources.getMusic("game-music"), nullptr);
}

// A first-time player tells the pieces apart by their look, not by colour
// alone: cubes, portal panels and chests each have their own characters, and
// fizzlers a colour apart from doors, buttons, panels and walls (they share
// blue with water, whose waves look nothing like their sparks).
TEST_F(DataTest, PiecesThatMeanDifferentThingsLookDifferent) {
  startEngine();
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  auto text = [&resources](const char *label) {
    const vt::Sprite *sprite = resources.getSprite(label);
    return sprite != nullptr && sprite->getFrameCount() > 0 ? sprite->getFrame(0).getString() : std::string();
  };
  auto has = [](const std::string &picture, const std::string &part) {
    return picture.find(part) != std::string::npos;
  };
  const std::string cube = text("cube");
  const std::string panel = text("h_1_p");
  const std::string chest = text("chest");
  ASSERT_FALSE(cube.empty());
  EXPECT_EQ(panel, text("v_1_p"));
  EXPECT_FALSE(has(panel, cube)) << panel;
  EXPECT_FALSE(has(chest, cube)) << chest;
  EXPECT_FALSE(has(chest, panel.substr(0, 2))) << chest;
  // A panel's end takes no portal: it looks like the plain wall's end.
  EXPECT_EQ(text("n_1_p"), text("n_1"));
  EXPECT_EQ(resources.getSprite("n_1_p")->getColor(), resources.getSprite("n_1")->getColor());
  for (const char *fizzler : {"fizzler", "fizzler-v"})
    for (const char *other : {"door_v", "door_h", "button-off", "h_1_p", "h_1"})
      EXPECT_NE(resources.getSprite(fizzler)->getColor(), resources.getSprite(other)->getColor())
          << fizzler << " and " << other;
}

// --- room files ---------------------------------------------------------------

enum Side { NORTH, SOUTH, WEST, EAST };
const char *const SIDE_NAMES[] = {"north", "south", "west", "east"};
Side opposite(Side side) { return side == NORTH ? SOUTH : side == SOUTH ? NORTH : side == WEST ? EAST : WEST; }

// One room file as 13 rows of 37 cells.
struct Grid {
  std::vector<std::string> rows;
  char at(int row, int column) const { return rows[row][column]; }
  // The k-th cell along a side (corners excluded) and the cell inside it.
  char border(Side side, int k) const { return cell(side, k, 0); }
  char inside(Side side, int k) const { return cell(side, k, 1); }
  int length(Side side) const { return side == NORTH || side == SOUTH ? ROOM_COLUMNS : ROOM_ROWS; }
  // Places along a side where the wall is open.
  std::set<int> openings(Side side) const {
    std::set<int> open;
    for (int k = 1; k < length(side) - 1; k++)
      if (border(side, k) != 'X' && border(side, k) != 'P') open.insert(k);
    return open;
  }

 private:
  char cell(Side side, int k, int depth) const {
    switch (side) {
      case NORTH: return at(depth, k);
      case SOUTH: return at(ROOM_ROWS - 1 - depth, k);
      case WEST: return at(k, depth);
      default: return at(k, ROOM_COLUMNS - 1 - depth);
    }
  }
};

Room *neighbour(const Room *room, Side side) {
  switch (side) {
    case NORTH: return room->getNorth();
    case SOUTH: return room->getSouth();
    case WEST: return room->getWest();
    default: return room->getEast();
  }
}

const char *const ROOM_NAMES[] = {"00", "01", "02", "03", "04", "05",   "06", "07", "08", "09", "10", "11",
                                  "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"};

TEST(RoomData, EveryRoomIsWholeAndItsOpeningsMatchTheGraphOnBothSides) {
  vt_test::LogCapture log;
  const std::string folder = VT_SOURCE_DIR "/data/rooms/";
  const std::string legend = "PXWFfKlLTBdDCcGSMbE.";
  std::map<const Room *, Grid> grids;
  RoomGraph &graph = RoomGraph::getInstance();
  graph.build(folder);

  for (const char *name : ROOM_NAMES) {
    std::string text = vt_test::readFile(folder + name + ".txt");
    Grid grid{vt_test::splitLines(text)};
    ASSERT_EQ(grid.rows.size(), static_cast<std::size_t>(ROOM_ROWS)) << name;
    EXPECT_EQ(text.back(), '\n') << name;
    for (int r = 0; r < ROOM_ROWS; r++) {
      ASSERT_EQ(grid.rows[r].size(), static_cast<std::size_t>(ROOM_COLUMNS)) << name << " row " << r;
      for (int c = 0; c < ROOM_COLUMNS; c++) {
        // Anything outside the legend would silently be nothing: only a
        // button's or door's id letter may be.
        bool id_letter = c > 0 && std::string("BdD").find(grid.at(r, c - 1)) != std::string::npos;
        EXPECT_TRUE(legend.find(grid.at(r, c)) != std::string::npos || id_letter)
            << name << " row " << r << " column " << c << ": '" << grid.at(r, c) << "'";
      }
    }
    for (int corner : {0, ROOM_COLUMNS - 1}) {
      EXPECT_EQ(grid.at(0, corner), 'X') << name;
      EXPECT_EQ(grid.at(ROOM_ROWS - 1, corner), 'X') << name;
    }
    Room *room = graph.getRoom(name);
    ASSERT_NE(room, nullptr) << name;
    grids[room] = grid;
  }

  for (const char *name : ROOM_NAMES) {
    const Room *room = graph.getRoom(name);
    const Grid &grid = grids[room];
    for (Side side : {NORTH, SOUTH, WEST, EAST}) {
      const Room *next = neighbour(room, side);
      std::set<int> open = grid.openings(side);
      std::string where = std::string(name) + " " + SIDE_NAMES[side];
      if (next == nullptr) {
        EXPECT_TRUE(open.empty()) << where << " is open but leads nowhere";
        continue;
      }
      EXPECT_EQ(neighbour(next, opposite(side)), room) << where;
      EXPECT_FALSE(open.empty()) << where << " has no opening";
      // The hero keeps its x (or y) when it crosses: the openings line up.
      EXPECT_EQ(open, grids[next].openings(opposite(side))) << where;
      // Where the hero arrives, there is floor.
      for (int k : open) {
        EXPECT_EQ(grid.border(side, k), '.') << where << " opening " << k;
        EXPECT_EQ(grid.inside(side, k), '.') << where << " opening " << k;
      }
    }
  }
  graph.clear();
}

}  // namespace
