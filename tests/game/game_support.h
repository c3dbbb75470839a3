#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Object.h"
#include "Vector.h"

class Hero;
class Room;

namespace game_test {

// The engine started headless in an 80 x 26 world, with the game's sprites
// and rooms and short generated sounds loaded by their labels. Frames are
// driven by hand in the loop's order: input, step, world update.
class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame: the step event to every interested object, then the world's
  // move, collision and deletion pass.
  void frame();
  void frames(int count);
  // A keyboard or mouse event, handed to the objects interested in it now.
  void key(vt::KeyboardKey key, vt::EventKeyboardAction action);
  void press(vt::KeyboardKey key);  // pressed, then released
  void mouse(vt::EventMouseAction action, vt::MouseButton button, vt::Vector where);

  // A room read from rows of text (padded to 13 x 37 with floor), owned by
  // the fixture, not loaded.
  Room *makeRoom(const std::vector<std::string> &rows);
  // A hero standing at `where`, whose current and start room is `room`.
  Hero *makeHero(vt::Vector where, Room *room = nullptr);
  // The hero first, then the room loaded, as in the game: the hero's step
  // handler runs before those of the room's objects.
  Hero *heroInRoom(vt::Vector where, Room *room);

  // Deletes every object in the world, for the next case of a table.
  void clearWorld();
  // Live objects of a type (marked ones are gone after the frame's update).
  std::vector<vt::Object *> objects(const std::string &type) const;
  template <class T>
  T *only(const std::string &type) const {
    std::vector<vt::Object *> found = objects(type);
    EXPECT_EQ(found.size(), 1u) << type;
    return found.size() == 1 ? dynamic_cast<T *>(found[0]) : nullptr;
  }
  static std::string spriteOf(const vt::Object *object);
  static bool soundPlaying(const std::string &label);
  static void stopSounds();

  // Log messages written since the last call (the time prefix removed).
  std::vector<std::string> newLog();

  std::string m_dir;
  std::string m_log_path;
  size_t m_log_seen = 0;
  int m_step = 0;
  std::vector<std::unique_ptr<Room>> m_rooms;
  std::string m_old_cwd;
};

// Room rows: the world position of cell (row, column).
vt::Vector cell(int row, int column);

const char *const SOUND_LABELS[] = {"breakable", "equip-sword", "equip-orb",        "sword-slash",      "arrow-shoot",
                                    "win",       "keys",        "blue-portal-open", "blue-portal-shoot", "blocked"};

}  // namespace game_test
