/*
 * Gives derived objects a step routine: each step event moves the object to its own position and
 * runs down the 15-step hit countdown that startHitCountdown sets.
 */
#include "Enemy.h"

#include "WorldManager.h"
#include "objectTypes.h"

Enemy::Enemy() : m_hit_slowdown(15), m_hit_countdown(0) {
  setType(ENEMY_TYPE);
  registerInterest(vt::STEP_EVENT);
}

Enemy::~Enemy() {}

int Enemy::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::STEP_EVENT) return 0;
  vt::WorldManager::getInstance().moveObject(this, getPosition());
  if (m_hit_countdown > 0) m_hit_countdown--;
  return 1;
}

int Enemy::getHitCountdown() const { return m_hit_countdown; }
void Enemy::startHitCountdown() { m_hit_countdown = m_hit_slowdown; }
