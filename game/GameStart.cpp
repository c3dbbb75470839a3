#include "GameStart.h"

#include "EventKeyboard.h"
#include "GameManager.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "Music.h"
#include "Points.h"
#include "ResourceManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "WorldManager.h"

GameStart::GameStart() {
  setType("GameStartr");
  setSprite("gamestart");
  vt::Box boundary = vt::WorldManager::getInstance().getBoundary();
  int width = static_cast<int>(boundary.getHorizontal());
  int height = static_cast<int>(boundary.getVertical());
  setPosition(vt::Vector(static_cast<float>(width / 2), static_cast<float>(height / 2)));
  registerInterest(vt::KEYBOARD_EVENT);
  // A game may bring music for its title; this one ships none, so the lookup
  // only notes its absence in the log.
  m_music = vt::ResourceManager::getInstance().getMusic("start music");
  if (m_music != nullptr) m_music->play(true);
}

GameStart::~GameStart() {}

int GameStart::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::KEYBOARD_EVENT) return 0;
  const vt::EventKeyboard *keyboard = static_cast<const vt::EventKeyboard *>(event);
  if (keyboard->getKey() == vt::P)
    start();
  else if (keyboard->getKey() == vt::Q)
    vt::GameManager::getInstance().setGameOver(true);
  return 1;
}

// The title is a picture, not a label and a value.
int GameStart::draw() { return Object::draw(); }

void GameStart::start() {
  if (m_music != nullptr) m_music->stop();
  // The new displays publish 0 only at their first step, but room 00's vault
  // reads the orb count while loading: a won game must not show through.
  shared_key_count = 0;
  shared_orb_count = 0;
  Hero *hero = new Hero();
  Room *first = RoomGraph::getInstance().build("rooms/");
  first->load();
  hero->setRoom(first);
  hero->setStartRoom(first);
  new Points();
  new HealthDisplay();
  setActive(false);
}
