/*
 * Runs the game's engine for tests from a temporary working folder, without a window or a game
 * loop. SetUp fills the folder, points the configuration and log there, starts the engine and
 * loads the resources; TearDown undoes this. In between, a test builds rooms from text and places
 * heroes, hands input straight to the input manager and advances time with frame(). It then reads
 * the outcome from the world's objects, the sounds' states and the log, which are singletons or
 * files shared through the fixture's paths and counters.
 */
#include "game_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <SFML/Audio.hpp>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Config.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Hero.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ObjectListIterator.h"
#include "ResourceManager.h"
#include "Room.h"
#include "Sound.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "resources.h"
#include "test_support.h"

namespace game_test {

namespace {

// Two seconds of a quiet tone: long enough to still be playing when a test
// asks, right after the frame that started it.
void writeTone(const std::string &path) {
  const unsigned rate = 8000;
  // 8000 samples a second times 2 gives 16000 mono samples. A step of 0.1 radian per sample makes
  // a tone of about 127 Hz, and the amplitude of 1000 out of 32767 keeps it quiet.
  std::vector<sf::Int16> samples(rate * 2);
  for (size_t i = 0; i < samples.size(); i++)
    samples[i] = static_cast<sf::Int16>(1000 * std::sin(static_cast<double>(i) * 0.1));
  sf::SoundBuffer buffer;
  if (buffer.loadFromSamples(samples.data(), samples.size(), 1, rate)) buffer.saveToFile(path);
}

}  // namespace

// Columns are 2 apart and rows 1.95, offset by (4, 1): cell (0, 0) lies at (4, 1) and cell (12,
// 36), the last of a 13 x 37 room, at (76, 24.4).
vt::Vector cell(int row, int column) {
  return vt::Vector(static_cast<float>(2.0 * column + 4), static_cast<float>(1.95 * row + 1));
}

void GameWorld::SetUp() {
  m_dir = vt_test::makeTempDir();
  // The game reads "sprites/", "rooms/" and "sounds/" from its working folder.
  std::string data = std::string(VT_SOURCE_DIR) + "/data";
  ASSERT_EQ(symlink((data + "/sprites").c_str(), (m_dir + "/sprites").c_str()), 0);
  ASSERT_EQ(symlink((data + "/rooms").c_str(), (m_dir + "/rooms").c_str()), 0);
  std::string sounds = m_dir + "/sounds";
  ASSERT_EQ(mkdir(sounds.c_str(), 0755), 0);
  for (const char *label : SOUND_LABELS) writeTone(sounds + "/" + label + ".wav");
  // The music is not among SOUND_LABELS, so it needs a file of its own here, and stopSounds()
  // leaves it alone.
  writeTone(sounds + "/game-music.wav");
  vt_test::writeFile(m_dir + "/vt-config.txt",
                     "headless:true,window_horizontal_chars:80,window_vertical_chars:26,\n");
  char cwd[4096];
  // An empty string records that the folder could not be read; TearDown then skips the way back.
  m_old_cwd = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
  ASSERT_EQ(chdir(m_dir.c_str()), 0);

  m_log_path = m_dir + "/vantor.log";
  // The paths and the configuration reset come before startUp(), so that the engine starts with
  // this test's settings and not those left by an earlier test in the same process.
  setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
  setenv("VANTOR_LOG", m_log_path.c_str(), 1);
  vt::Config::getInstance().reset();
  ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
  // newLog() reads the file while the engine is still running, so messages must not wait in a
  // buffer.
  vt::LogManager::getInstance().setFlush(true);
  loadResources();
  // Discards the messages of starting and loading, so a test's first newLog() returns only what
  // the test itself caused.
  newLog();
}

void GameWorld::TearDown() {
  vt::GameManager::getInstance().shutDown();
  unsetenv("VANTOR_CONFIG");
  unsetenv("VANTOR_LOG");
  if (!m_old_cwd.empty() && chdir(m_old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << m_old_cwd;
}

void GameWorld::frame() {
  // The count goes up after use: the first frame of a test carries step 0.
  vt::EventStep step(m_step++);
  vt::GameManager::getInstance().onEvent(&step);
  vt::WorldManager::getInstance().update();
}

void GameWorld::frames(int count) {
  for (int i = 0; i < count; i++) frame();
}

void GameWorld::key(vt::KeyboardKey key, vt::EventKeyboardAction action) {
  vt::EventKeyboard event;
  event.setKey(key);
  event.setKeyboardAction(action);
  vt::InputManager::getInstance().onEvent(&event);
}

void GameWorld::press(vt::KeyboardKey key) {
  // The parameter hides the method of the same name, hence the explicit this.
  this->key(key, vt::KEY_PRESSED);
  this->key(key, vt::KEY_RELEASED);
}

void GameWorld::mouse(vt::EventMouseAction action, vt::MouseButton button, vt::Vector where) {
  vt::EventMouse event;
  event.setMouseAction(action);
  event.setMouseButton(button);
  event.setMousePosition(where);
  vt::InputManager::getInstance().onEvent(&event);
}

Room *GameWorld::makeRoom(const std::vector<std::string> &rows) {
  std::string text;
  for (int r = 0; r < ROOM_ROWS; r++) {
    // Missing rows become all floor and rows past ROOM_ROWS are dropped; resize() also cuts a row
    // that is too long.
    std::string row = r < static_cast<int>(rows.size()) ? rows[r] : "";
    row.resize(ROOM_COLUMNS, '.');
    text += row + "\n";
  }
  // The number of rooms so far makes each file name unique: room0.txt, then room1.txt.
  std::string path = m_dir + "/room" + std::to_string(m_rooms.size()) + ".txt";
  vt_test::writeFile(path, text);
  m_rooms.push_back(std::make_unique<Room>(path));
  // The pointer stays valid as more rooms are added, since the vector moves its unique_ptrs and
  // not the rooms.
  return m_rooms.back().get();
}

Hero *GameWorld::heroInRoom(vt::Vector where, Room *room) {
  Hero *hero = makeHero(where, room);
  room->load();
  return hero;
}

Hero *GameWorld::makeHero(vt::Vector where, Room *room) {
  Hero *hero = new Hero();
  hero->setRoom(room);
  hero->setStartRoom(room);
  hero->setPosition(where);
  return hero;
}

void GameWorld::clearWorld() {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  // Marking alone removes nothing; the update carries out the deletion, after which pointers a
  // test kept to these objects must not be used.
  world.markForDelete(world.getAllObjects(true));
  world.update();
}

std::vector<vt::Object *> GameWorld::objects(const std::string &type) const {
  std::vector<vt::Object *> found;
  vt::ObjectList list = vt::WorldManager::getInstance().objectsOfType(type);
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) found.push_back(li.currentObject());
  return found;
}

std::string GameWorld::spriteOf(const vt::Object *object) {
  vt::Sprite *sprite = object->getAnimation().getSprite();
  return sprite != nullptr ? sprite->getLabel() : "";
}

bool GameWorld::soundPlaying(const std::string &label) {
  vt::Sound *sound = vt::ResourceManager::getInstance().getSound(label);
  // A label with no loaded sound gives false, just like a sound that has stopped.
  return sound != nullptr && sound->getStatus() == vt::PLAYING;
}

void GameWorld::stopSounds() {
  for (const char *label : SOUND_LABELS) {
    vt::Sound *sound = vt::ResourceManager::getInstance().getSound(label);
    if (sound != nullptr) sound->stop();
  }
}

std::vector<std::string> GameWorld::newLog() {
  std::vector<std::string> all = vt_test::logMessages(vt_test::readFile(m_log_path));
  std::vector<std::string> fresh;
  // m_log_seen counts messages, not bytes: with 40 seen and 43 now in the file, indices 40 to 42
  // are returned and the count becomes 43.
  for (size_t i = m_log_seen; i < all.size(); i++) fresh.push_back(all[i]);
  m_log_seen = all.size();
  return fresh;
}

}  // namespace game_test
