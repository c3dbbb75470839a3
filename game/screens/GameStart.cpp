#include "GameStart.h"

#include <fstream>

#include "DisplayManager.h"

#include "EventKeyboard.h"
#include "GameManager.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "Inventory.h"
#include "LogManager.h"
#include "Music.h"
#include "Points.h"
#include "ResourceManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "objectTypes.h"
#include "resources.h"

GameStart::GameStart() {
  setType(GAME_START_TYPE);
  showSprite(*this, "gamestart");
  vt::Box boundary = vt::WorldManager::getInstance().getBoundary();
  int width = static_cast<int>(boundary.getHorizontal());
  int height = static_cast<int>(boundary.getVertical());
  setPosition(vt::Vector(static_cast<float>(width / 2), static_cast<float>(height / 2)));
  registerInterest(vt::KEYBOARD_EVENT);
  // A game may bring music for its title; this one ships none, so the lookup
  // only notes its absence in the log.
  m_music = vt::ResourceManager::getInstance().getMusic("start music");
  if (m_music != nullptr) m_music->play(true);
  // A save that does not read back is set aside, and only a new game is offered.
  std::string save_file = SaveGame::path();
  std::ifstream exists(save_file);
  if (SaveGame::inUse() && exists) {
    std::string error;
    m_can_continue = m_save.read(save_file, error) == 0;
    if (!m_can_continue) SaveGame::setAside(save_file, error);
  }
}

GameStart::~GameStart() {}

int GameStart::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::KEYBOARD_EVENT) return 0;
  const vt::EventKeyboard *keyboard = static_cast<const vt::EventKeyboard *>(event);
  if (keyboard->getKey() == vt::P)
    start();
  else if (keyboard->getKey() == vt::C)
    continueGame();
  else if (keyboard->getKey() == vt::Q)
    vt::GameManager::getInstance().setGameOver(true);
  return 1;
}

// The title is a picture, not a label and a value.
int GameStart::draw() {
  int result = Object::draw();
  if (m_can_continue) {
    // On the title's blank row below its "P to play" row (row 11 of 25).
    const int CONTINUE_ROW = 12;
    const vt::Sprite *sprite = getAnimation().getSprite();
    float top = getPosition().getY() - (sprite != nullptr ? (sprite->getHeight() - 1) * 0.5f : 0.0f);
    result += vt::DisplayManager::getInstance().drawString(vt::Vector(getPosition().getX(), top + CONTINUE_ROW),
                                                           "C  to continue the saved game", vt::CENTER_JUSTIFIED,
                                                           vt::CYAN);
  }
  return result;
}

bool GameStart::canContinue() const { return m_can_continue; }

int GameStart::continueGame() {
  if (!m_can_continue || !isActive()) return -1;
  begin(&m_save);
  return 0;
}

void GameStart::start() {
  if (SaveGame::inUse()) SaveGame::remove(SaveGame::path());
  m_can_continue = false;
  begin(nullptr);
}

void GameStart::begin(const SaveGame *save) {
  if (m_music != nullptr) m_music->stop();
  // The displays publish their values only at their first step, but room
  // 00's vault reads the orb count while loading: a won game must not show
  // through, and a saved one must.
  shared_key_count = save != nullptr ? save->getKeys() : 0;
  shared_orb_count = save != nullptr ? save->getOrbs() : 0;
  Hero *hero = new Hero();
  RoomGraph &graph = RoomGraph::getInstance();
  Room *first = graph.build("rooms/");
  Room *room = save != nullptr ? save->restoreRooms(graph) : first;
  if (room == nullptr) room = first;
  room->load();
  hero->setRoom(room);
  hero->setStartRoom(first);
  if (save != nullptr) {
    save->restoreHero(*hero);
    vt::LogManager::getInstance().writeLog("GameStart::continueGame(): continuing in room %s.",
                                           save->getRoomName().c_str());
  }
  (new Points())->setValue(shared_key_count);
  (new HealthDisplay())->setValue(shared_orb_count);
  new Inventory();
  setActive(false);
}
