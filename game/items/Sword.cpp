/*
 * Places a short-lived solid blade on the side the hero faces, then counts down its life on step
 * events until it marks itself for deletion.
 */
#include "Sword.h"

#include "Hero.h"
#include "WorldManager.h"
#include "objectTypes.h"
#include "resources.h"
#include "sound.h"

Sword::Sword(Hero *hero, Facing facing) : m_hero(hero), m_facing(facing), m_lifetime(15) {
  setType(SWORD_TYPE);
  switch (facing) {
    case FACING_UP:
      showSprite(*this, "sword-u");
      m_offset = vt::Vector(0, -2);
      break;
    case FACING_DOWN:
      showSprite(*this, "sword-d");
      m_offset = vt::Vector(0, 2);
      break;
    case FACING_LEFT:
      showSprite(*this, "sword-l");
      m_offset = vt::Vector(-4, 0);
      break;
    default:
      showSprite(*this, "sword-r");
      m_offset = vt::Vector(4, 0);
      break;
  }
  playSound("sword-slash");
  registerInterest(vt::STEP_EVENT);
  setSolidness(vt::HARD);
  // Read once: the stroke stays here even if the hero walks on.
  setPosition(hero->getPosition() + m_offset);
}

Sword::~Sword() {}

int Sword::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::STEP_EVENT) return 0;
  vt::WorldManager &world = vt::WorldManager::getInstance();
  // Moving to its own place makes the world report what the blade touches while it stands still.
  world.moveObject(this, getPosition());
  m_lifetime--;
  // From 15, the count reaches 0 on the fifteenth step.
  if (m_lifetime <= 0) world.markForDelete(this);
  return 1;
}
