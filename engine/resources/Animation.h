#pragma once
/// \file
/// Animation, an object's place in its sprite's frames.

#include <string>

#include "vantor/base/Box.h"
#include "vantor/base/Vector.h"
#include "vantor/resources/Sprite.h"

namespace vt {

/// Which frame of which sprite an object shows next. Drawing advances the frame
/// once every `slowdown` draws; a slowdown count of -1 freezes it.
class Animation {
 public:
  /// No sprite, frame 0, slowdown count 0.
  Animation();

  /// The animation's state as attribute items, and back.
  virtual std::string serialize(std::string attr);
  /// Applies the items serialize() writes (sprite name, frame index, slowdown
  /// count); the sprite is looked up by name. Returns 0.
  virtual int deserialize(std::string str);

  /// Also takes the sprite's label as the name and starts again at frame 0.
  void setSprite(Sprite *p_sprite);
  /// The sprite shown, or null.
  Sprite *getSprite() const;
  /// Sets the sprite label the animation serialises under.
  void setName(std::string name);
  /// The label of the sprite shown ("" when none).
  std::string getName() const;
  /// Sets the frame drawn next.
  void setIndex(int index) {
    if (index == m_index) return;
    m_index = index;
    m_modified = true;
  }
  /// The frame drawn next.
  int getIndex() const;
  /// Sets the draws already spent on the current frame; -1 freezes the animation.
  void setSlowdownCount(int slowdown_count) {
    if (slowdown_count == m_slowdown_count) return;
    m_slowdown_count = slowdown_count;
    m_modified = true;
  }
  /// The draws spent on the current frame, or -1 when frozen.
  int getSlowdownCount() const;
  /// Whether the animation changed since it was last serialised.
  bool isModified() const;

  /// Draws the current frame at position, then advances.
  int draw(Vector position) {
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
  /// The cells drawn around the object's position (relative to it).
  Box getBox() const;

 private:
  Sprite *m_p_sprite;
  int m_index;
  int m_slowdown_count;
  std::string m_name;
  bool m_modified;
};

}  // namespace vt
