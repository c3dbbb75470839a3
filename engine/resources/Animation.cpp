#include "vantor/resources/Animation.h"

#include <utility>

namespace vt {

Animation::Animation() : m_p_sprite(nullptr), m_index(0), m_slowdown_count(0), m_modified(true) {}

void Animation::setSprite(Sprite *p_sprite) {
  if (p_sprite != nullptr) setName(p_sprite->getLabel());
  m_p_sprite = p_sprite;
  m_modified = true;
  setIndex(0);
}

Sprite *Animation::getSprite() const { return m_p_sprite; }

void Animation::setName(std::string name) {
  if (name == m_name) return;
  m_name = std::move(name);
  m_modified = true;
}

std::string Animation::getName() const { return m_name; }

void Animation::setIndex(int index) {
  if (index == m_index) return;
  m_index = index;
  m_modified = true;
}

int Animation::getIndex() const { return m_index; }

void Animation::setSlowdownCount(int slowdown_count) {
  if (slowdown_count == m_slowdown_count) return;
  m_slowdown_count = slowdown_count;
  m_modified = true;
}

int Animation::getSlowdownCount() const { return m_slowdown_count; }
bool Animation::isModified() const { return m_modified; }

int Animation::draw(Vector position) {
  if (m_p_sprite == nullptr) return 0;
  int result = m_p_sprite->draw(m_index, position, m_p_sprite->getTransparency());
  if (m_slowdown_count == -1) return result;

  setSlowdownCount(m_slowdown_count + 1);
  if (m_slowdown_count < m_p_sprite->getSlowdown()) return result;

  setSlowdownCount(0);
  int next = m_index + 1;
  if (next >= m_p_sprite->getFrameCount()) next = 0;
  setIndex(next);
  return result;
}

Box Animation::getBox() const {
  if (m_p_sprite == nullptr) return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
  float width = static_cast<float>(m_p_sprite->getWidth());
  float height = static_cast<float>(m_p_sprite->getHeight());
  return Box(Vector(width * -1.0f * 0.5f, height * -1.0f * 0.5f), width, height);
}

}  // namespace vt
