#include "GameOver.h"

#include "GameStart.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "objectTypes.h"
#include "sound.h"

GameOver::GameOver() : m_time_to_live(0) {
  setType(GAME_OVER_TYPE);
  if (setSprite("gameover") == 0) {
    const vt::Sprite *sprite = getAnimation().getSprite();
    m_time_to_live = sprite->getSlowdown() * sprite->getFrameCount();
  }
  setLocation(vt::CENTER_CENTER);
  playSound("win");
  registerInterest(vt::STEP_EVENT);
}

GameOver::~GameOver() {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  // Deleted by the world's shut-down (the window closed during the end
  // screen): everything goes anyway, and a new title could not join the world
  // and would be left over, still listening for keys.
  if (!world.isStarted()) return;
  world.markForDelete(world.getAllObjects(true));
  new GameStart();
}

int GameOver::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::STEP_EVENT) return 0;
  m_time_to_live--;
  if (m_time_to_live < 1) vt::WorldManager::getInstance().markForDelete(this);
  return 1;
}

int GameOver::draw() { return Object::draw(); }
