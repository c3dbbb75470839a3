#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Button.h"
#include "Chest.h"
#include "Cube.h"
#include "Door.h"
#include "EventButton.h"
#include "ExitDoor.h"
#include "Grass.h"
#include "Key.h"
#include "LockedDoor.h"
#include "Monster.h"
#include "ObjectListIterator.h"
#include "OrbIcon.h"
#include "PowerUp.h"
#include "Room.h"
#include "RoomGraph.h"
#include "Sprite.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"
#include "pieces.h"
#include "shell_support.h"
#include "test_support.h"

namespace {

// A room file from rows of text; rows are padded to 37 cells with blanks.
std::string roomText(const std::vector<std::string> &rows) {
  std::string text;
  for (std::string row : rows) {
    row.resize(ROOM_COLUMNS, ' ');
    text += row + "\n";
  }
  return text;
}

class RoomReading : public ::testing::Test {
 protected:
  Room read(const std::vector<std::string> &rows) {
    std::string path = m_dir + "/room.txt";
    vt_test::writeFile(path, roomText(rows));
    return Room(path);
  }
  vt_test::LogCapture m_log;
  std::string m_dir = vt_test::makeTempDir();
};

TEST_F(RoomReading, LegendPositionsAndIndexes) {
  Room room = read({"KlLTCcGSMbE", "WFf", "", "", "", "", "", "", "", "", "", "", "   X"});
  const std::vector<ItemRecord> &items = room.getItems();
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

  const std::vector<WallRecord> &walls = room.getWalls();
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_EQ(walls[0].kind, WALL_WATER);
  EXPECT_EQ(walls[1].kind, WALL_FIZZLER);
  EXPECT_EQ(walls[2].kind, WALL_FIZZLER_V);
  EXPECT_FLOAT_EQ(walls[0].y, static_cast<float>(1.95 * 1 + 1));
  EXPECT_FLOAT_EQ(walls[3].x, 10.0f);
  EXPECT_FLOAT_EQ(walls[3].y, static_cast<float>(1.95 * 12 + 1));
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
  EXPECT_EQ(kinds, (std::vector<int>{WALL_OTHER, WALL_HORIZONTAL, WALL_OTHER, WALL_VERTICAL, WALL_OTHER,
                                     WALL_VERTICAL, WALL_OTHER, WALL_OTHER}));
  EXPECT_TRUE(portalable[3]);
  EXPECT_FALSE(portalable[0]);
}

TEST_F(RoomReading, RowEndsWrapIntoTheNextRow) {
  std::string full(ROOM_COLUMNS, 'X');
  Room room = read({full, "X"});
  const std::vector<WallRecord> &walls = room.getWalls();
  ASSERT_EQ(walls.size(), 38u);
  EXPECT_EQ(walls[0].kind, WALL_OTHER);       // nothing before the run
  EXPECT_EQ(walls[36].kind, WALL_HORIZONTAL);  // its right neighbour starts the next row
  EXPECT_EQ(walls[37].kind, WALL_OTHER);       // its left neighbour ends the row above, its right is empty
}

struct IdCase {
  const char *row;
  std::vector<int> kinds;
  std::vector<int> ids;
  std::vector<float> xs;
};

TEST_F(RoomReading, ButtonAndDoorIds) {
  const IdCase cases[] = {
      {"Da", {ITEM_DOOR_V}, {0}, {6}},                  // the letter is skipped; the door takes its place
      {"da", {ITEM_DOOR_H}, {0}, {6}},
      {"Ba", {ITEM_BUTTON}, {0}, {4}},                  // 'a' is read but is no legend character
      {"Bb", {ITEM_BUTTON, ITEM_GRASS}, {-1, -1}, {4, 6}},  // 'b' also makes grass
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
    EXPECT_EQ(xs, c.xs) << c.row;
  }
}

TEST_F(RoomReading, MissingFileShortLinesAndCrLf) {
  Room missing(m_dir + "/absent.txt");
  EXPECT_TRUE(missing.getWalls().empty());
  EXPECT_TRUE(missing.getItems().empty());

  std::string path = m_dir + "/crlf.txt";
  std::string row(ROOM_COLUMNS, ' ');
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
  Room *first = graph.build(vt_test::makeTempDir() + "/");
  ASSERT_EQ(first, graph.getRoom("00"));
  EXPECT_EQ(first->getNorth(), graph.getRoom("01"));
  EXPECT_EQ(graph.getRoom("01")->getSouth(), first);
  EXPECT_EQ(graph.getRoom("14")->getWest(), graph.getRoom("15.2"));
  EXPECT_EQ(graph.getRoom("15.2")->getEast(), graph.getRoom("14"));
  EXPECT_EQ(graph.getRoom("11")->getSouth(), graph.getRoom("12"));
  EXPECT_EQ(graph.getRoom("13")->getEast(), graph.getRoom("12"));
  EXPECT_EQ(first->getWest(), nullptr);
  EXPECT_EQ(first->getEast(), nullptr);
  EXPECT_EQ(first->getSouth(), nullptr);
  EXPECT_TRUE(vt_test::contains(graph.getRoom("15.2")->getFileName(), "15.2.txt"));
  graph.clear();
}

}  // namespace

// Loading and forgetting, over the game's real sprites.
namespace {

// Writes down every "button" event and how many objects the world then held.
class ButtonListener : public vt::Object {
 public:
  ButtonListener() {
    setSolidness(vt::SPECTRAL);
    registerInterest(BUTTON_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != BUTTON_EVENT) return 0;
    const EventButton *button = static_cast<const EventButton *>(event);
    heard.push_back({button->getId(), button->getValue(), vt::WorldManager::getInstance().getAllObjects(true).getCount()});
    return 1;
  }
  struct Heard {
    int id;
    int value;
    int objects_in_world;
  };
  std::vector<Heard> heard;
};

class RoomLoading : public vt_test::GameShellTest {
 protected:
  void SetUp() override {
    GameShellTest::SetUp();
    startEngine();
  }
  // The room's objects die with the engine, before the room they point at.
  void TearDown() override {
    stopEngine();
    m_room.reset();
    GameShellTest::TearDown();
  }
  Room &readRoom(const std::vector<std::string> &rows) {
    writeDataFile("room.txt", roomText(rows));
    m_room = std::make_unique<Room>("room.txt");
    return *m_room;
  }
  void unload() {
    vt::WorldManager::getInstance().markForDelete(m_room->getObjects());
    m_room->clearObjects();
    vt::WorldManager::getInstance().update();
  }
  std::vector<vt::Object *> objects() const {
    std::vector<vt::Object *> found;
    vt::ObjectList list = m_room->getObjects();
    vt::ObjectListIterator li(&list);
    for (li.first(); !li.isDone(); li.next()) found.push_back(li.currentObject());
    return found;
  }
  template <typename T>
  T *theOne() const {
    for (vt::Object *object : objects())
      if (T *found = dynamic_cast<T *>(object)) return found;
    return nullptr;
  }
  int count(const std::string &message) const {
    int n = 0;
    for (const std::string &line : logMessages()) n += line == message;
    return n;
  }
  std::unique_ptr<Room> m_room;
};

struct Expected {
  const std::type_info &type;
  const char *type_string;
  const char *sprite;
  float x;
  float y;
  vt::Solidness solidness;
};

TEST_F(RoomLoading, EachRecordBecomesAnObjectOfItsClass) {
  Room &room = readRoom({"XXX", "P.W.F.f", "K.l.L.T.Ba.C.c.G.S.M.b.da.Da", "E"});
  ButtonListener *listener = new ButtonListener();
  room.load();

  const float row0 = 1, row1 = static_cast<float>(1.95 * 1 + 1), row2 = static_cast<float>(1.95 * 2 + 1);
  const Expected expected[] = {
      {typeid(Wall), "Wall", "n_1", 4, row0, vt::HARD},
      {typeid(Wall), "Wall", "h_1", 6, row0, vt::HARD},
      {typeid(Wall), "Wall", "n_1", 8, row0, vt::HARD},
      {typeid(Wall), "Wall", "n_1_p", 4, row1, vt::HARD},
      {typeid(Wall), "Water", "water_tile", 8, row1, vt::HARD},
      {typeid(Wall), "Fizzler", "fizzler", 12, row1, vt::SOFT},
      {typeid(Wall), "Fizzler", "fizzler-v", 16, row1, vt::SOFT},
      {typeid(Key), "Key", "key", 4, row2, vt::HARD},
      {typeid(LockedDoor), "Locked Door", "door_locked_h", 8, row2, vt::HARD},
      {typeid(LockedDoor), "Locked Door", "door_locked_v", 12, row2, vt::HARD},
      {typeid(Turret), "Turret", "turret", 16, row2, vt::HARD},
      {typeid(Button), "Button", "button-off", 20, row2, vt::SOFT},
      {typeid(Cube), "Cube", "cube", 26, row2, vt::HARD},
      {typeid(Chest), "Chest", "chest", 30, row2, vt::HARD},
      {typeid(PowerUp), "PowerUp", "pu-portals", 34, row2, vt::HARD},
      {typeid(PowerUp), "PowerUp", "pu-sword", 38, row2, vt::HARD},
      {typeid(Monster), "Enemy", "monster", 42, row2, vt::HARD},
      {typeid(Grass), "Enemy", "breakable", 46, row2, vt::HARD},
      {typeid(Door), "Door", "door_h", 52, row2, vt::HARD},  // on its id letter's cell
      {typeid(Door), "Door", "door_v", 58, row2, vt::HARD},
      {typeid(ExitDoor), "Exit Door", "exitdoor", 5, static_cast<float>(1.95 * 3 + 1), vt::HARD},
  };
  std::vector<vt::Object *> made;
  int icons = 0;
  for (vt::Object *object : objects()) {
    if (dynamic_cast<OrbIcon *>(object) != nullptr)
      icons++;  // the exit door's, listed in the room too
    else
      made.push_back(object);
  }
  EXPECT_EQ(icons, 5);
  ASSERT_EQ(made.size(), std::size(expected));
  for (std::size_t i = 0; i < made.size(); i++) {
    const Expected &e = expected[i];
    vt::Object *object = made[i];
    EXPECT_TRUE(typeid(*object) == e.type) << i << ": " << typeid(*object).name();
    EXPECT_EQ(object->getType(), e.type_string) << i;
    ASSERT_NE(object->getAnimation().getSprite(), nullptr) << i;
    EXPECT_EQ(object->getAnimation().getSprite()->getLabel(), e.sprite) << i;
    EXPECT_EQ(object->getPosition(), vt::Vector(e.x, e.y)) << i;
    EXPECT_EQ(object->getSolidness(), e.solidness) << i;
  }
  const std::vector<ItemRecord> &items = room.getItems();
  for (std::size_t i = 0; i < items.size(); i++) {
    const Item *item = dynamic_cast<const Item *>(made[room.getWalls().size() + i]);
    ASSERT_NE(item, nullptr) << i;
    if (items[i].kind != ITEM_TURRET) {  // a turret is made without one
      EXPECT_EQ(item->getIndex(), items[i].index) << i;
    }
  }
  EXPECT_EQ(count("should load: 1"), static_cast<int>(items.size()));

  // One release for the button, once every object of the room existed.
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0].id, 0);
  EXPECT_EQ(listener->heard[0].value, BUTTON_RELEASED);
  EXPECT_EQ(listener->heard[0].objects_in_world, vt::WorldManager::getInstance().getAllObjects(true).getCount());
}

// The table of pieces is what the room reader, the saves and the data checker
// go by: each row makes the piece it says, and a kind, once saved, keeps its
// number.
TEST_F(RoomLoading, EachRowOfTheTableOfPiecesMakesThePieceItSays) {
  const struct {
    char legend;
    int kind;
  } saved_kinds[] = {{'K', 0}, {'l', 1}, {'L', 2},  {'T', 3},  {'B', 4},  {'d', 5},  {'D', 6},
                     {'C', 7}, {'c', 8}, {'G', 9}, {'S', 9}, {'M', 10}, {'b', 11}, {'E', 12}};
  for (const auto &saved : saved_kinds) {
    const Piece *piece = pieceOfLegend(saved.legend);
    ASSERT_NE(piece, nullptr) << saved.legend;
    EXPECT_EQ(piece->kind, saved.kind) << saved.legend;
  }
  std::set<char> legends;
  for (const Piece &piece : roomPieces()) {
    EXPECT_TRUE(legends.insert(piece.legend).second) << "legend '" << piece.legend << "' twice";
    EXPECT_EQ(pieceOfKind(piece.kind)->kind, piece.kind);
    // An id piece reads the cell after it: 'a', id 0.
    Room &room = readRoom({std::string(1, piece.legend) + (piece.id_rule == ID_NONE ? "" : "a")});
    ASSERT_EQ(room.getItems().size(), 1u) << piece.legend;
    EXPECT_EQ(room.getItems()[0].kind, piece.kind) << piece.legend;
    EXPECT_EQ(room.getItems()[0].variant, piece.variant) << piece.legend;
    room.load();
    const vt::Object *made = nullptr;
    for (const vt::Object *object : objects())
      if (dynamic_cast<const OrbIcon *>(object) == nullptr) made = object;  // not the exit door's icons
    ASSERT_NE(made, nullptr) << piece.legend;
    ASSERT_NE(made->getAnimation().getSprite(), nullptr) << piece.legend;
    EXPECT_EQ(made->getAnimation().getSprite()->getLabel(), piece.sprite) << piece.legend;
    EXPECT_EQ(made->getSolidness(), piece.solidness) << piece.legend;
    unload();
  }
  // The checker's copy: one line of names, then one line a piece.
  std::vector<std::string> lines = vt_test::splitLines(piecesText());
  ASSERT_EQ(lines.size(), roomPieces().size() + 1);
  EXPECT_EQ(lines[1], "K\t0\tkey\tkey\tHARD\tnone\t0");
  EXPECT_EQ(lines[6], "d\t5\tdoor\tdoor_h\tHARD\tnext-taken\t0");
  EXPECT_EQ(lines.back(), "E\t12\texit\texitdoor\tHARD\tnone\t1");
}

// Pieces inside a block of wall show as solid wall, not as a fence of
// vertical or horizontal pieces; one-thick walls keep their runs, and a panel
// stays a panel wherever it stands.
TEST_F(RoomLoading, ABlockOfWallDrawsSolidAndThinWallsKeepTheirRuns) {
  Room &room = readRoom({"XXXXX", "XXXXP", "X...X", "XXXXX"});
  room.load();
  struct Case {
    int row;
    int column;
    const char *sprite;
  };
  const Case cases[] = {
      {0, 2, "n_1"},    // a two-thick band: solid
      {1, 1, "n_1"},    // its lower row, under the band: solid
      {1, 4, "v_1_p"},  // a panel in the block keeps its look
      {2, 0, "v_1"},    // a one-thick wall beside the floor
      {3, 2, "h_1"},    // the bottom wall under the floor
  };
  for (const Case &c : cases) {
    vt::Vector where(static_cast<float>(2 * c.column + 4), static_cast<float>(1.95 * c.row + 1));
    const vt::Object *found = nullptr;
    for (vt::Object *object : objects())
      if (object->getPosition() == where) found = object;
    ASSERT_NE(found, nullptr) << c.row << ", " << c.column;
    ASSERT_NE(found->getAnimation().getSprite(), nullptr);
    EXPECT_EQ(found->getAnimation().getSprite()->getLabel(), c.sprite) << c.row << ", " << c.column;
  }
  // The record keeps the kind by the orientation rule: only the look changes.
  for (const WallRecord &wall : room.getWalls()) {
    if (wall.x == 6 && wall.y == static_cast<float>(1.95 * 1 + 1)) {
      EXPECT_EQ(wall.kind, WALL_HORIZONTAL);
      EXPECT_TRUE(wall.in_block);
    }
  }
}

TEST_F(RoomLoading, RecordsKeepWhatWasUsedUpAcrossVisits) {
  Room &room = readRoom({"K.Ba.C.Da"});
  room.load();
  Key *key = theOne<Key>();
  Button *button = theOne<Button>();
  Cube *cube = theOne<Cube>();
  ASSERT_TRUE(key != nullptr && button != nullptr && cube != nullptr);

  room.forget(key);
  std::vector<std::string> log = logMessages();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"found ic 0, marking for unload", "ic marked 0", "item id: 0"}));
  EXPECT_EQ(theOne<Key>(), nullptr);
  room.forget(button);  // latched, and stays
  EXPECT_TRUE(room.getItems()[1].latched);
  EXPECT_TRUE(room.getItems()[1].present);
  EXPECT_EQ(theOne<Button>(), button);
  EXPECT_EQ(count("item id: 1"), 0);
  room.moveItemRecord(cube->getIndex(), vt::Vector(30, 10));

  // An object no record knows is still deleted; the records stay as they were.
  Key *stranger = new Key(vt::Vector(60, 20), 99);
  room.addObject(stranger);
  room.forget(stranger);
  EXPECT_EQ(count("item id: 99"), 1);
  EXPECT_EQ(count("found ic 99, marking for unload"), 0);
  vt::WorldManager::getInstance().update();
  EXPECT_EQ(vt::WorldManager::getInstance().objectsOfType("Key").getCount(), 0);  // both keys deleted

  unload();
  room.load();
  EXPECT_EQ(count("should load: 0"), 1);
  EXPECT_EQ(theOne<Key>(), nullptr);
  ASSERT_NE(theOne<Button>(), nullptr);
  EXPECT_TRUE(theOne<Button>()->isLatched());
  ASSERT_NE(theOne<Cube>(), nullptr);
  EXPECT_EQ(theOne<Cube>()->getPosition(), vt::Vector(30, 10));
  ASSERT_NE(theOne<Door>(), nullptr);
  EXPECT_EQ(room.getObjects().getCount(), 3);
}

}  // namespace
