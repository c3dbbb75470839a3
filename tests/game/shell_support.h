#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "Object.h"
#include "ObjectList.h"

namespace vt_test {

// The engine started headless (80 x 26 cells, as the game ships it) in a fresh
// folder that links the game's real data: the repository's sprites and rooms
// and the sounds the build synthesised. Tests start the engine themselves, so
// they can choose what is loaded before the game's own resources.
class GameShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game manager; with resources, loads the game's resource table.
  void startEngine(bool resources = true);
  void stopEngine();
  // One loop iteration without input and drawing: a step event, then the
  // world's update (moves, collisions, deletions).
  void frame();
  // A keyboard event as the input manager hands it out.
  void key(vt::KeyboardKey key, vt::EventKeyboardAction action);
  // The world's objects (inactive ones too) of one type.
  vt::ObjectList ofType(const std::string &type) const;
  int countOfType(const std::string &type) const;
  std::vector<std::string> logMessages() const;
  // Writes a file into the working folder (relative path).
  void writeDataFile(const std::string &path, const std::string &text) const;

  std::string m_dir;

 private:
  std::string m_old_dir;
  std::string m_log_path;
  int m_step = 0;
};

}  // namespace vt_test
