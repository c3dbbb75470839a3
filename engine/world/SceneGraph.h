#pragma once

#include <map>
#include <string>

#include "Object.h"
#include "ObjectList.h"

namespace vt {

// Files every object of the world in the lists the world manager walks: the
// active ones, the solid ones, the visible ones by altitude, the inactive ones
// and the active ones by type. Each query walks a whole list. The update
// operations are called by an object's setters while the object still holds
// its old value, so the lists always match the object's fields.
class SceneGraph {
 public:
  SceneGraph();

  int startUp();
  void shutDown();

  int insertObject(Object *object);
  int removeObject(Object *object);

  ObjectList activeObjects() const;
  ObjectList inactiveObjects() const;
  const ObjectList &solidObjects() const;
  // An empty list, with a warning, for an altitude outside 0..MAX_ALTITUDE.
  ObjectList visibleObjects(int altitude) const;
  // The active objects of one type (empty when there are none).
  ObjectList objectsOfType(std::string type) const;

  int updateActive(Object *object, bool new_active);
  int updateVisible(Object *object, bool new_visible);
  int updateAltitude(Object *object, int new_altitude);
  int updateSolidness(Object *object, Solidness new_solidness);
  int updateType(Object *object, std::string new_type);
  int updatePosition(Object *object, Vector new_position);

 private:
  // Failures met while the game is ending are expected (the world is being
  // torn down) and so are neither logged nor counted.
  bool excused() const;

  ObjectList m_objects;
  ObjectList m_solid_objects;
  ObjectList m_visible_objects[MAX_ALTITUDE + 1];
  ObjectList m_inactive_objects;
  std::map<std::string, ObjectList> m_type_map;
};

}  // namespace vt
