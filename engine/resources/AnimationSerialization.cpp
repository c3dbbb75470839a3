// The attribute-string form of an animation (see serialization.h).
#include "vantor/core/AttributeReader.h"
#include "vantor/core/LogManager.h"
#include "vantor/core/serialization.h"
#include "vantor/resources/Animation.h"
#include "vantor/resources/ResourceManager.h"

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
  AttributeReader in(str);
  in.logAs("Animation::deserialize(): ", 20);

  if (std::optional<std::string> name = in.readQuoted("sprite_name")) {
    Sprite *p_sprite = ResourceManager::getInstance().getSprite(*name);
    if (p_sprite != nullptr)
      setSprite(p_sprite);
    else
      LogManager::getInstance().writeLog("Animation::Match(): Sprite '%s' not found", name->c_str());
    setName(*name);
  }
  if (std::optional<int> index = in.readInt("sprite_index")) setIndex(*index);
  if (std::optional<int> slowdown_count = in.readInt("sprite_slowdown_count")) setSlowdownCount(*slowdown_count);
  return 0;
}

}  // namespace vt
