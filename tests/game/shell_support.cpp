/*
 * Runs the game engine inside a test process, one frame at a time and without its main loop. SetUp
 * builds a temporary working directory with links to the game data and a headless configuration,
 * and makes it current. A test then calls startEngine, feeds keys and steps by hand, and looks at
 * the world; TearDown undoes it all.
 */
#include "shell_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "resources.h"
#include "test_support.h"

namespace vt_test {

namespace {

std::string currentDir() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

}  // namespace

void GameShellTest::SetUp() {
  // Stored before the first assertion, because TearDown runs even when SetUp fails and needs a
  // directory to return to.
  m_old_dir = currentDir();
  m_dir = makeTempDir();
  ASSERT_EQ(symlink(VT_SOURCE_DIR "/data/sprites", (m_dir + "/sprites").c_str()), 0);
  ASSERT_EQ(symlink(VT_SOURCE_DIR "/data/rooms", (m_dir + "/rooms").c_str()), 0);
  ASSERT_EQ(symlink(VT_RUN_DIR "/sounds", (m_dir + "/sounds").c_str()), 0);
  writeFile(m_dir + "/test-config.txt",
            "headless:true,\nwindow_horizontal_chars:80,\nwindow_vertical_chars:26,\nrandom_seed:7,\n");
  m_log_path = m_dir + "/test.log";
  setenv("VANTOR_CONFIG", (m_dir + "/test-config.txt").c_str(), 1);
  setenv("VANTOR_LOG", m_log_path.c_str(), 1);
  ASSERT_EQ(chdir(m_dir.c_str()), 0);
}

void GameShellTest::TearDown() {
  stopEngine();
  unsetenv("VANTOR_CONFIG");
  unsetenv("VANTOR_LOG");
  // Leave the temporary directory before it is deleted, or the process would be left in a
  // directory that is gone.
  if (chdir(m_old_dir.c_str()) != 0) ADD_FAILURE() << "cannot return to " << m_old_dir;
  // Removes the links, not the data they point at.
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

void GameShellTest::startEngine(bool resources) {
  // A failed assertion leaves only this function, so the calling test carries on.
  ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
  vt::LogManager::getInstance().setFlush(true);
  m_step = 0;
  if (resources) loadResources();
}

void GameShellTest::stopEngine() {
  // The check lets a test stop the engine itself, even several times, before TearDown calls this
  // again.
  if (vt::GameManager::getInstance().isStarted()) vt::GameManager::getInstance().shutDown();
}

void GameShellTest::frame() {
  // The first frame after startEngine carries step 0, the next step 1.
  vt::EventStep step(m_step++);
  vt::GameManager::getInstance().onEvent(&step);
  vt::WorldManager::getInstance().update();
}

void GameShellTest::key(vt::KeyboardKey key, vt::EventKeyboardAction action) {
  vt::EventKeyboard event;
  event.setKey(key);
  event.setKeyboardAction(action);
  vt::InputManager::getInstance().onEvent(&event);
}

vt::ObjectList GameShellTest::ofType(const std::string &type) const {
  return vt::WorldManager::getInstance().objectsOfType(type);
}

int GameShellTest::countOfType(const std::string &type) const { return ofType(type).getCount(); }

// The qualifier is needed: inside the class the plain name finds this member, not the free
// function.
std::vector<std::string> GameShellTest::logMessages() const { return vt_test::logMessages(readFile(m_log_path)); }

void GameShellTest::writeDataFile(const std::string &path, const std::string &text) const {
  writeFile(m_dir + "/" + path, text);
}

}  // namespace vt_test
