/*
 * Keeps an object's sprite and frame, and raises m_modified on changes until serialize() clears
 * it.
 */
#include "vantor/resources/Animation.h"

#include <utility>

namespace vt {

Animation::Animation() : m_p_sprite(nullptr), m_index(0), m_slowdown_count(0), m_modified(true) {}

void Animation::setSprite(Sprite *p_sprite) {
  // A null sprite leaves the previous name in place.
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

int Animation::getIndex() const { return m_index; }

int Animation::getSlowdownCount() const { return m_slowdown_count; }
bool Animation::isModified() const { return m_modified; }

// The box is centred on the object: a sprite 4 wide and 3 high starts at (-2, -1.5). Without a
// sprite it is just under one cell.
Box Animation::getBox() const {
  if (m_p_sprite == nullptr) return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
  float width = static_cast<float>(m_p_sprite->getWidth());
  float height = static_cast<float>(m_p_sprite->getHeight());
  return Box(Vector(width * -1.0f * 0.5f, height * -1.0f * 0.5f), width, height);
}

}  // namespace vt
