// The hero at the keyboard and the mouse: walking, the sword, the return key, shots.
#include "Hero.h"

#include "Bullet.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "Sword.h"
#include "resources.h"
#include "sound.h"

void Hero::handleKeyboard(const vt::EventKeyboard *event) {
  if (event->getKey() == vt::M && event->getKeyboardAction() == vt::KEY_PRESSED) {
    if (m_map != nullptr)
      closeMap();
    else
      openMap();
    return;
  }
  if (m_map != nullptr) {
    if (event->getKey() == vt::ESCAPE && event->getKeyboardAction() == vt::KEY_PRESSED)
      vt::GameManager::getInstance().setGameOver(true);
    return;
  }
  vt::Vector displacement;
  if (event->getKeyboardAction() == vt::KEY_DOWN) {
    switch (event->getKey()) {
      case vt::W:
        displacement = vt::Vector(0, -0.5f);
        m_facing = FACING_UP;
        showSprite(*this, "hero-up");
        break;
      case vt::S:
        displacement = vt::Vector(0, 0.5f);
        m_facing = FACING_DOWN;
        showSprite(*this, "hero-down");
        break;
      case vt::A:
        displacement = vt::Vector(-1, 0);
        m_facing = FACING_LEFT;
        showSprite(*this, "hero-left");
        break;
      case vt::D:
        displacement = vt::Vector(1, 0);
        m_facing = FACING_RIGHT;
        showSprite(*this, "hero-right");
        break;
      default:
        break;
    }
  }
  // One move per frame, made by the first key held down in it (a held key
  // that is not a movement key moves the hero nowhere). Presses and releases
  // neither move the hero nor use the frame's move up: a key tapped within a
  // frame comes as pressed, released and held, and the held report must still
  // take its step.
  if (event->getKeyboardAction() == vt::KEY_DOWN && m_move_countdown < 1) {
    m_move_countdown = m_move_slowdown;
    walk(displacement);
  }

  switch (event->getKey()) {
    case vt::ESCAPE:
      if (event->getKeyboardAction() == vt::KEY_PRESSED) vt::GameManager::getInstance().setGameOver(true);
      break;
    case vt::U:
      returnToStartRoom();
      break;
    case vt::SPACE:
      if (event->getKeyboardAction() != vt::KEY_PRESSED) break;
      if (m_carried_cube != nullptr) {
        putCubeDown();
      } else if (m_sword_countdown == 0 && m_has_sword) {
        m_sword_countdown = m_sword_slowdown;
        new Sword(this, m_facing);
      }
      break;
    default:
      break;
  }
}

void Hero::handleMouse(const vt::EventMouse *event) {
  if (m_map != nullptr || event->getMouseAction() != vt::CLICKED) return;
  if (event->getMouseButton() == vt::LEFT)
    fire(event->getMousePosition(), true);
  else if (event->getMouseButton() == vt::RIGHT)
    fire(event->getMousePosition(), false);
}

void Hero::fire(vt::Vector target, bool blue) {
  if (m_fire_countdown > 0 || !m_has_portal_gun) return;
  m_fire_countdown = m_fire_slowdown;
  vt::Vector direction = target - getPosition();
  direction.normalize();
  direction.scale(2);
  Bullet *bullet = new Bullet(this, blue);
  bullet->setVelocity(direction);
  playSound("blue-portal-shoot");
}
