#include "vantor/input/WorldCheck.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "vantor/core/ObjectList.h"
#include "vantor/world/Object.h"
#include "vantor/world/WorldManager.h"

namespace vt {

WorldCheck WorldCheck::ofWorld() {
  WorldCheck check;
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](const void *data, std::size_t size) {
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < size; i++) {
      hash ^= bytes[i];
      hash *= 16777619u;
    }
  };
  ObjectList objects = WorldManager::getInstance().getAllObjects(true);
  for (const Object *object : objects) {
    std::string type = object->getType();
    mix(type.c_str(), type.size() + 1);
    // Thousandths of a cell: a sign of zero or a last bit of rounding is no
    // difference worth reporting.
    long long where[2] = {std::llround(object->getPosition().getX() * 1000.0),
                          std::llround(object->getPosition().getY() * 1000.0)};
    mix(where, sizeof where);
    check.count++;
  }
  check.hash = hash;
  return check;
}

}  // namespace vt
