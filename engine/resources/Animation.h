#pragma once

#include <string>

#include "Box.h"
#include "Sprite.h"
#include "Vector.h"

namespace vt {

/// Which frame of which sprite an object shows next. Drawing advances the frame
/// once every `slowdown` draws; a slowdown count of -1 freezes it.
class Animation {
 public:
  Animation();

  /// The animation's state as attribute items, and back.
  virtual std::string serialize(std::string attr);
  virtual int deserialize(std::string str);

  /// Also takes the sprite's label as the name and starts again at frame 0.
  void setSprite(Sprite *p_sprite);
  Sprite *getSprite() const;
  void setName(std::string name);
  std::string getName() const;
  void setIndex(int index);
  int getIndex() const;
  void setSlowdownCount(int slowdown_count);
  int getSlowdownCount() const;
  bool isModified() const;

  /// Draws the current frame at position, then advances.
  int draw(Vector position);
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
