/*
 * Checks how a room's text file becomes wall and item records, and how the rooms are linked to
 * each other. The reading tests write rows of characters to a file in a temporary directory,
 * construct a Room from it and compare kinds, places, ids and order in its two lists. A cell in
 * column c and row r lies at x = 2c + 4 and y = 1.95r + 1, which is where the expected numbers
 * come from. The last test builds the room graph and follows its links by room name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Room.h"
#include "RoomGraph.h"
#include "Wall.h"
#include "test_support.h"

namespace {

// A room file from rows of text; rows are padded to 37 cells with blanks.
std::string roomText(const std::vector<std::string> &rows) {
  std::string text;
  for (std::string row : rows) {
    // Works on a copy of the row; resize() would also cut a row longer than the room is wide.
    row.resize(ROOM_COLUMNS, ' ');
    text += row + "\n";
  }
  return text;
}

class RoomReading : public ::testing::Test {
 protected:
  Room read(const std::vector<std::string> &rows) {
    std::string path = m_dir + "/room.txt";
    // Each call overwrites the same file, so a test that reads several rooms looks at one before
    // it writes the next.
    vt_test::writeFile(path, roomText(rows));
    return Room(path);
  }
  vt_test::LogCapture m_log;
  std::string m_dir = vt_test::makeTempDir();
};

TEST_F(RoomReading, LegendPositionsAndIndexes) {
  Room room = read({"KlLTCcGSMbE", "WFf", "", "", "", "", "", "", "", "", "", "", "   X"});
  const std::vector<ItemRecord> &items = room.getItems();
  // One kind for each character of the first row, in order. Case matters: 'l' and 'L' are the two
  // locked doors, 'C' is a cube and 'c' a chest. G and S share a kind and differ by variant, 0 and
  // 1.
  const int kinds[] = {ITEM_KEY,     ITEM_LOCKED_DOOR_H, ITEM_LOCKED_DOOR_V, ITEM_TURRET, ITEM_CUBE, ITEM_CHEST,
                       ITEM_POWERUP, ITEM_POWERUP,       ITEM_MONSTER,       ITEM_GRASS,  ITEM_EXIT_DOOR};
  ASSERT_EQ(items.size(), 11u);
  for (int i = 0; i < 11; i++) {
    EXPECT_EQ(items[i].kind, kinds[i]) << i;
    EXPECT_EQ(items[i].index, i);
    EXPECT_TRUE(items[i].present);
    EXPECT_FLOAT_EQ(items[i].y, 1.0f);
  }
  EXPECT_FLOAT_EQ(items[0].x, 4.0f);
  EXPECT_EQ(items[6].variant, 0);
  EXPECT_EQ(items[7].variant, 1);
  EXPECT_FLOAT_EQ(items[10].x, 2 * 10 + 5.0f);  // the exit door sits one unit right of its cell

  // Walls have a list of their own, so the pieces of row 1 and the X in row 12 take no item index.
  const std::vector<WallRecord> &walls = room.getWalls();
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_EQ(walls[0].kind, WALL_WATER);
  EXPECT_EQ(walls[1].kind, WALL_FIZZLER);
  EXPECT_EQ(walls[2].kind, WALL_FIZZLER_V);
  EXPECT_FLOAT_EQ(walls[0].y, static_cast<float>(1.95 * 1 + 1));
  EXPECT_FLOAT_EQ(walls[3].x, 10.0f);
  EXPECT_FLOAT_EQ(walls[3].y, static_cast<float>(1.95 * 12 + 1));
  // Reading a well-formed room logs this one line and nothing else.
  EXPECT_EQ(m_log.messages(), std::vector<std::string>{"READING ROOM FILE"});
}

TEST_F(RoomReading, OrientationOfWallPieces) {
  // Column 1 of rows 1-3 is a vertical run crossing a horizontal one in row 2.
  Room room = read({"XXX", " P", "XXX", " X", "", "", "", "", "", "", "", "", ""});
  std::vector<int> kinds;
  std::vector<bool> portalable;
  for (const WallRecord &wall : room.getWalls()) {
    kinds.push_back(wall.kind);
    portalable.push_back(wall.portalable);
  }
  // In reading order: three pieces of row 0, the P, three of row 2, the last X. Neighbours above
  // and below make a piece vertical, even where it also has both side neighbours (index 5). Both
  // side neighbours alone make it horizontal (index 1). With one neighbour missing in both
  // directions it is neither (index 7).
  EXPECT_EQ(kinds, (std::vector<int>{WALL_OTHER, WALL_HORIZONTAL, WALL_OTHER, WALL_VERTICAL, WALL_OTHER,
                                     WALL_VERTICAL, WALL_OTHER, WALL_OTHER}));
  EXPECT_TRUE(portalable[3]);
  EXPECT_FALSE(portalable[0]);
}

TEST_F(RoomReading, RowEndsWrapIntoTheNextRow) {
  // Side neighbours are looked up along the cells as one continuous run, so cell 36, the last of
  // row 0, is followed by cell 37, the first of row 1.
  std::string full(ROOM_COLUMNS, 'X');
  Room room = read({full, "X"});
  const std::vector<WallRecord> &walls = room.getWalls();
  ASSERT_EQ(walls.size(), 38u);
  EXPECT_EQ(walls[0].kind, WALL_OTHER);       // nothing before the run
  EXPECT_EQ(walls[36].kind, WALL_HORIZONTAL);  // its right neighbour starts the next row
  EXPECT_EQ(walls[37].kind, WALL_OTHER);       // its left neighbour ends the row above, its right is empty
}

// One row of text and what it must give; the three lists run in parallel, one entry for each item
// made.
struct IdCase {
  const char *row;
  std::vector<int> kinds;
  std::vector<int> ids;
  std::vector<float> xs;
};

TEST_F(RoomReading, ButtonAndDoorIds) {
  // The id is 97 minus the code of the character after the door or button: 'a' gives 0, 'b' gives
  // -1, '1' (code 49) gives 48 and '(' (code 40) gives 57. Items that take no id, such as grass
  // and keys, hold -1, the same number as 'b'.
  const IdCase cases[] = {
      {"Da", {ITEM_DOOR_V}, {0}, {6}},                  // the letter is skipped; the door takes its place
      {"da", {ITEM_DOOR_H}, {0}, {6}},
      {"Ba", {ITEM_BUTTON}, {0}, {4}},                  // 'a' is read but is no legend character
      {"Bb", {ITEM_BUTTON, ITEM_GRASS}, {0 - 1, -1}, {4, 6}},  // 'b' also makes grass
      {"D1", {ITEM_DOOR_V}, {48}, {4}},                 // a digit-like id keeps the door at its cell
      {"DK", {ITEM_DOOR_V}, {97 - 'K'}, {6}},           // the skipped letter creates nothing
      {"D(K", {ITEM_DOOR_V, ITEM_KEY}, {57, -1}, {4, 8}},
  };
  for (const IdCase &c : cases) {
    Room room = read({c.row});
    std::vector<int> kinds, ids;
    std::vector<float> xs;
    for (const ItemRecord &item : room.getItems()) {
      kinds.push_back(item.kind);
      ids.push_back(item.id);
      xs.push_back(item.x);
    }
    EXPECT_EQ(kinds, c.kinds) << c.row;
    EXPECT_EQ(ids, c.ids) << c.row;
    // Exact comparison of floats works here because the places are small whole numbers.
    EXPECT_EQ(xs, c.xs) << c.row;
  }
}

TEST_F(RoomReading, MissingFileShortLinesAndCrLf) {
  // A file that cannot be found gives an empty room rather than a failure.
  Room missing(m_dir + "/absent.txt");
  EXPECT_TRUE(missing.getWalls().empty());
  EXPECT_TRUE(missing.getItems().empty());

  std::string path = m_dir + "/crlf.txt";
  std::string row(ROOM_COLUMNS, ' ');
  // A key in the last column, at 2 * 36 + 4 = 76, puts the carriage return directly behind a full
  // row. If that counted as a cell, the key on the next line would not land in column 0 at x = 4.
  row[36] = 'K';
  vt_test::writeFile(path, row + "\r\nK\r\n");
  Room crlf(path);
  ASSERT_EQ(crlf.getItems().size(), 2u);
  EXPECT_FLOAT_EQ(crlf.getItems()[0].x, 76.0f);
  EXPECT_FLOAT_EQ(crlf.getItems()[1].x, 4.0f);
}

TEST(RoomGraphLinks, EveryLinkHoldsBothWays) {
  vt_test::LogCapture log;
  RoomGraph &graph = RoomGraph::getInstance();
  // The directory is empty, so the links are shown not to depend on the room files.
  Room *first = graph.build(vt_test::makeTempDir() + "/");
  ASSERT_EQ(first, graph.getRoom("00"));
  EXPECT_EQ(first->getNorth(), graph.getRoom("01"));
  EXPECT_EQ(graph.getRoom("01")->getSouth(), first);
  EXPECT_EQ(graph.getRoom("14")->getWest(), graph.getRoom("15.2"));
  EXPECT_EQ(graph.getRoom("15.2")->getEast(), graph.getRoom("14"));
  EXPECT_EQ(graph.getRoom("11")->getSouth(), graph.getRoom("12"));
  EXPECT_EQ(graph.getRoom("13")->getEast(), graph.getRoom("12"));
  // The start room has a way out to the north alone; a side without a link is null.
  EXPECT_EQ(first->getWest(), nullptr);
  EXPECT_EQ(first->getEast(), nullptr);
  EXPECT_EQ(first->getSouth(), nullptr);
  EXPECT_TRUE(vt_test::contains(graph.getRoom("15.2")->getFileName(), "15.2.txt"));
  // The graph is one shared instance, so its rooms would otherwise stay for whatever test runs
  // next.
  graph.clear();
}

}  // namespace
