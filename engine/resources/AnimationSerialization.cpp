// The attribute-string form of an animation (see serialization.h).
#include <cstdlib>

#include "Animation.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "match.h"
#include "serialization.h"

namespace vt {

std::string Animation::serialize(std::string attr) {
  if (!serialSelects(attr, "ANIMATION,", m_modified)) return "";
  m_modified = false;
  return "sprite_name:" + m_name + ",sprite_index:" + serialInt(m_index) +
         ",sprite_slowdown_count:" + serialInt(m_slowdown_count) + ",";
}

int Animation::deserialize(std::string str) {
  // An empty text must not be read as the text the matcher parsed last.
  if (str.empty()) return 0;
  match(str, "");
  LogManager &log = LogManager::getInstance();

  std::string value = match("", "sprite_name");
  if (!value.empty()) {
    log.writeLog(20, "Animation::deserialize(): sprite_name is '%s'", value.c_str());
    Sprite *p_sprite = ResourceManager::getInstance().getSprite(value);
    if (p_sprite != nullptr)
      setSprite(p_sprite);
    else
      log.writeLog("Animation::Match(): Sprite '%s' not found", value.c_str());
    setName(value);
  }
  value = match("", "sprite_index");
  if (!value.empty()) {
    int index = atoi(value.c_str());
    log.writeLog(20, "Animation::deserialize(): sprite_index is %d", index);
    setIndex(index);
  }
  value = match("", "sprite_slowdown_count");
  if (!value.empty()) {
    int slowdown_count = atoi(value.c_str());
    log.writeLog(20, "Animation::deserialize(): sprite_slowdown_count is %d", slowdown_count);
    setSlowdownCount(slowdown_count);
  }
  return 0;
}

}  // namespace vt
