/*
 * Files objects by state: an inactive one goes into a single list, an active one into the list of
 * active objects, the list of its type and, where they apply, a layer per altitude, the solid list
 * with its grid, and the movers. The update methods for activity, visibility, altitude, solidness
 * and type read the old state from the object, so they must run before its own fields change;
 * updateMoving() instead reads the flag already changed. Activation gives an object a rising
 * stamp, which orders the movers. A MoverWalk steps through a copy of them and is told when an
 * object starts moving meanwhile.
 */
#include "vantor/world/SceneGraph.h"

#include <algorithm>

#include "vantor/base/geometry.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogManager.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

// Guards the use of an altitude as an index into m_visible_objects.
bool altitudeInRange(int altitude) { return valueInRange(static_cast<float>(altitude), 0, MAX_ALTITUDE); }

}  // namespace

SceneGraph::SceneGraph() {}

// Once the game is over, the update methods let most failed list changes pass without a log line
// or an error. With no game loop at all, failures count as usual.
bool SceneGraph::excused() const {
  const GameLoop *loop = gameLoop();
  return loop != nullptr && loop->getGameOver();
}

// m_next_stamp is left alone, so stamps go on rising across a restart and none is given out twice.
int SceneGraph::startUp() {
  m_type_map.clear();
  m_movers.clear();
  m_stranded.clear();
  LogManager::getInstance().writeLog(1, "Scenegraph configuration: SIMPLE");
  return 0;
}

void SceneGraph::shutDown() {
  m_type_map.clear();
  m_movers.clear();
  m_stranded.clear();
}

// Stops at the first failure and leaves the entries made so far in place. An inactive object gets
// no type, layer or solid entry; updateActive() adds those later.
int SceneGraph::insertObject(Object *object) {
  LogManager &log = LogManager::getInstance();
  if (!object->isActive()) return m_inactive_objects.insert(object);

  if (m_objects.insert(object) != 0) {
    log.writeLog("SceneGraph::insertObject(): Error! unable to insert active Object (id %d)", object->getId());
    return -1;
  }
  // Must precede the steps below that can return early, so that an object in m_objects has its
  // stamp.
  stampActive(object);
  // The index operator creates an empty list the first time a type is seen.
  if (m_type_map[object->getType()].insert(object) != 0) {
    log.writeLog("SceneGraph::insertObject(): Error! unable to insert Object (id %d) into type map", object->getId());
    return -1;
  }
  // Done before the visibility test, since an object can be solid without being visible.
  if (object->isSolid() && addSolid(object) != 0) {
    log.writeLog("SceneGraph::insertObject(): Error! unable to insert solid Object (id %d)", object->getId());
    return -1;
  }
  // An invisible object belongs to no layer, so its altitude is not checked here.
  if (!object->isVisible()) return 0;

  int altitude = object->getAltitude();
  if (!altitudeInRange(altitude)) {
    log.writeLog("SceneGraph::insertObject(): Warning! Altitude %d not in range [%d,%d]", altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  if (m_visible_objects[altitude].insert(object) != 0) {
    log.writeLog("SceneGraph::insertObject(): Error! unable to insert visible object (id %d)", object->getId());
    return -1;
  }
  return 0;
}

// Goes through all the lists even after one fails, so a half-filed object is still taken out of
// the others, and reports the failure at the end. Type, altitude, visibility and solidness must
// still be those the object was filed under.
int SceneGraph::removeObject(Object *object) {
  bool ok = true;
  if (!object->isActive()) {
    ok = m_inactive_objects.removeSingle(object) == 0;
  } else {
    if (m_objects.removeSingle(object) != 0) ok = false;
    // Has no result to check: an object at rest is rightly absent from the movers.
    dropMover(object);
    // Uses find() so that an unknown type does not leave an empty list in the map.
    auto entry = m_type_map.find(object->getType());
    if (entry == m_type_map.end() || entry->second.removeSingle(object) != 0) ok = false;
    if (object->isVisible()) {
      int altitude = object->getAltitude();
      // The range test comes first and keeps a bad altitude from being used as an index.
      if (!altitudeInRange(altitude) || m_visible_objects[altitude].removeSingle(object) != 0) ok = false;
    }
    if (object->isSolid() && dropSolid(object) != 0) ok = false;
    // A deactivation that failed part-way left the object active but already
    // in the inactive list; it must not outlive the object there.
    if (m_stranded.erase(object) != 0) m_inactive_objects.removeSingle(object);
  }
  if (ok) return 0;
  LogManager::getInstance().writeLog("SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.",
                                     object->getId(), static_cast<void *>(object));
  return -1;
}

// The copy is for walks during which objects come and go; the in-place forms avoid copying, but
// their contents change as the graph does.
ObjectList SceneGraph::activeObjects() const { return m_objects; }
const ObjectList &SceneGraph::activeObjectsInPlace() const { return m_objects; }
ObjectList SceneGraph::inactiveObjects() const { return m_inactive_objects; }
const ObjectList &SceneGraph::solidObjects() const { return m_solid_objects; }

// The grid is filled only after the list has taken the object, which keeps the two in step.
int SceneGraph::addSolid(Object *object) {
  if (m_solid_objects.insert(object) != 0) return -1;
  m_solid_grid.insert(object);
  return 0;
}

// The grid is cleared of the object in either case; the result tells only whether the list held
// it.
int SceneGraph::dropSolid(Object *object) {
  m_solid_grid.remove(object);
  return m_solid_objects.removeSingle(object);
}

// The stamp has to be set before addMover(), which sorts by it. With m_next_stamp at 7 the object
// gets 7 and the next one 8, so a reactivated object goes behind all the current movers.
void SceneGraph::stampActive(Object *object) {
  object->m_active_stamp = m_next_stamp++;
  if (object->m_is_moving) addMover(object);
}

namespace {

// Compares an entry with a bare stamp, the form std::lower_bound needs to search m_movers by
// stamp.
bool stampBefore(const SceneGraph::Mover &mover, std::uint64_t stamp) { return mover.stamp < stamp; }

}  // namespace

// Keeps m_movers sorted by stamp: among 2, 5 and 9, an object stamped 7 goes in before 9. Every
// open walk, from the innermost outwards, is then told.
void SceneGraph::addMover(Object *object) {
  std::uint64_t stamp = object->m_active_stamp;
  auto at = std::lower_bound(m_movers.begin(), m_movers.end(), stamp, stampBefore);
  // Stamps are unique, so an object already listed is found exactly here, and adding it twice
  // changes nothing.
  if (at != m_movers.end() && at->object == object) return;
  m_movers.insert(at, Mover{stamp, object});
  for (MoverWalk *walk = m_walk; walk != nullptr; walk = walk->m_outer) walk->joined(object);
}

void SceneGraph::dropMover(Object *object) {
  if (object->m_is_moving) eraseMover(object);
}

// Finds the entry by stamp, so the object must still carry the stamp it was added with. Open walks
// are not told: their copies keep the entry and may still hand out an object that has stopped.
void SceneGraph::eraseMover(Object *object) {
  auto at = std::lower_bound(m_movers.begin(), m_movers.end(), object->m_active_stamp, stampBefore);
  if (at != m_movers.end() && at->object == object) m_movers.erase(at);
}

// Call after m_is_moving has changed. Both branches do nothing if the list already agrees with the
// flag.
void SceneGraph::updateMoving(Object *object) {
  if (!object->isActive()) return;  // joins when activated
  if (object->m_is_moving)
    addMover(object);
  else
    eraseMover(object);
}

int SceneGraph::getMoverCount() const { return static_cast<int>(m_movers.size()); }

// The buffer belongs to the caller and must outlive the walk; a nested walk needs its own. m_limit
// is the first stamp not yet given out, which marks off objects activated later.
SceneGraph::MoverWalk::MoverWalk(SceneGraph &graph, std::vector<Mover> &buffer)
    : m_graph(graph), m_movers(buffer), m_limit(graph.m_next_stamp), m_outer(graph.m_walk) {
  // Walking a copy keeps positions steady while m_movers gains and loses entries; assign() can
  // reuse the memory the buffer already has.
  m_movers.assign(graph.m_movers.begin(), graph.m_movers.end());
  // From here on addMover() reaches this walk, and through m_outer the ones around it.
  graph.m_walk = this;
}

// Ending walks in another order would leave m_walk pointing at one that is gone.
SceneGraph::MoverWalk::~MoverWalk() {
  // Walks end innermost first.
  m_graph.m_walk = m_outer;
}

// At the end it returns null without advancing, so an object that joins afterwards can still be
// returned by a later call.
Object *SceneGraph::MoverWalk::next() { return m_next < m_movers.size() ? m_movers[m_next++].object : nullptr; }

// ahead(0) is the object next() would return now. A joined() in between can change the answer.
Object *SceneGraph::MoverWalk::ahead(std::size_t i) const {
  return m_next + i < m_movers.size() ? m_movers[m_next + i].object : nullptr;
}

// Say the copy holds stamps 2, 5 and 9, object 5 is being walked and m_limit is 12. Stamp 7 is put
// in before 9 and comes next; 4 has had its turn, and 12 was activated too late.
void SceneGraph::MoverWalk::joined(Object *object) {
  std::uint64_t stamp = object->m_active_stamp;
  // Active only since the walk began: not walked in this one.
  if (stamp >= m_limit) return;
  // Its turn has passed (or is the object being walked now): a step of the
  // walk found nothing to do for it.
  if (m_next > 0 && stamp <= m_movers[m_next - 1].stamp) return;
  // Searches only the part still to come, so nothing shifts in front of m_next. Positions are held
  // as indexes because insert() may move the vector's storage.
  auto at = std::lower_bound(m_movers.begin() + static_cast<std::ptrdiff_t>(m_next), m_movers.end(), stamp, stampBefore);
  // An object that stopped and started again before its turn is still in the copy and must not get
  // two turns.
  if (at != m_movers.end() && at->object == object) return;
  m_movers.insert(at, Mover{stamp, object});
}

ObjectList SceneGraph::collisions(const Object *object, Box box) const { return m_solid_grid.collisions(object, box); }

unsigned long SceneGraph::getSolidsVersion() const { return m_solid_grid.getVersion(); }

void SceneGraph::setArea(Box area) { m_solid_grid.setArea(area); }

ObjectList SceneGraph::visibleObjects(int altitude) const {
  if (!altitudeInRange(altitude)) {
    LogManager::getInstance().writeLog("SceneGraph::visibleObjects(): Warning! altitude %d not in [%d,%d].", altitude,
                                       0, MAX_ALTITUDE);
    return ObjectList();
  }
  return m_visible_objects[altitude];
}

// Does no range check, unlike visibleObjects(): the caller must pass an altitude from 0 to
// MAX_ALTITUDE.
const ObjectList &SceneGraph::visibleObjectsInPlace(int altitude) const { return m_visible_objects[altitude]; }

// An unknown type gives an empty list and adds nothing to the map.
ObjectList SceneGraph::objectsOfType(std::string type) const {
  auto entry = m_type_map.find(type);
  return entry == m_type_map.end() ? ObjectList() : entry->second;
}

// Moves the object between the inactive list and the active ones but leaves its own flag to the
// caller, who needs the result for that. Asking for the current state returns 0 at once, which
// prevents double entries.
int SceneGraph::updateActive(Object *object, bool new_active) {
  if (new_active == object->isActive()) return 0;
  LogManager &log = LogManager::getInstance();
  const std::string type = object->getType();
  // Points into the local type, which therefore has to live as long as fail() is used.
  const char *name = type.c_str();
  int result = 0;
  // Counts a failure unless the game is ending.
  auto fail = [&](const char *message) {
    if (excused()) return;
    log.writeLog(message, name);
    result = -1;
  };

  if (object->isActive()) {
    // Tried before and failed part-way: its inactive entry from then goes.
    if (m_stranded.erase(object) != 0) m_inactive_objects.removeSingle(object);
    if (m_objects.removeSingle(object) != 0) fail("SceneGraph::updateActive(): remove object (%s) failed for objects!");
    dropMover(object);
    if (m_type_map[type].removeSingle(object) != 0) result = -1;
    if (object->isVisible() && m_visible_objects[object->getAltitude()].removeSingle(object) != 0)
      fail("SceneGraph::updateActive(): remove visible object (%s) failed for visible_objects!");
    if (object->isSolid() && dropSolid(object) != 0)
      fail("SceneGraph::updateActive(): remove object (%s) failed for solid_objects!");
    // Entered here even if a removal above failed. m_stranded then remembers the surplus entry, so
    // that the next attempt or removeObject() can take it out first.
    if (m_inactive_objects.insert(object) != 0)
      fail("SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!");
    else if (result != 0)
      m_stranded.insert(object);  // stays active (Object::setActive())
    return result;
  }

  if (m_objects.insert(object) != 0) fail("SceneGraph::updateActive(): insert Object (%s) failed for objects!");
  // The stamp is new, hence not below the m_limit of a walk already open, so the object waits for
  // the next walk.
  stampActive(object);
  if (m_type_map[type].insert(object) != 0) {
    log.writeLog("SceneGraph::updateActive(): Error! insert Object (%s) failed for type map!", name);
    return -1;
  }
  if (object->isVisible() && m_visible_objects[object->getAltitude()].insert(object) != 0)
    fail("SceneGraph::updateActive(): insert Object (%s) failed for visible_objects!");
  if (object->isSolid() && addSolid(object) != 0)
    fail("SceneGraph::updateActive(): insert object (%s) failed for solid_objects!");
  if (m_inactive_objects.removeSingle(object) != 0)
    fail("SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!");
  return result;
}

// An inactive object is in no layer, so nothing needs moving; updateActive() reads its visibility
// when it is activated.
int SceneGraph::updateVisible(Object *object, bool new_visible) {
  if (!object->isActive() || new_visible == object->isVisible()) return 0;
  LogManager &log = LogManager::getInstance();
  const std::string type = object->getType();
  ObjectList &layer = m_visible_objects[object->getAltitude()];
  if (object->isVisible()) {
    if (layer.removeSingle(object) != 0 && !excused()) {
      log.writeLog("SceneGraph::updateVisible(): unable to remove visible object (%s)", type.c_str());
      return -1;
    }
  } else if (layer.insert(object) != 0 && !excused()) {
    log.writeLog("SceneGraph::updateVisible(): unable to add visible object (%s)", type.c_str());
    return -1;
  }
  return 0;
}

int SceneGraph::updateAltitude(Object *object, int new_altitude) {
  if (!object->isActive()) return 0;
  LogManager &log = LogManager::getInstance();
  if (!altitudeInRange(new_altitude)) {
    log.writeLog("SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.", new_altitude, 0,
                 MAX_ALTITUDE);
    return -1;
  }
  // The old altitude is checked as well because it too serves as an index.
  int old_altitude = object->getAltitude();
  if (!altitudeInRange(old_altitude)) {
    log.writeLog("SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]! This is unxepected. No update.",
                 old_altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  // An invisible object needs only the checks above. A visible one going from 2 to 4 leaves layer
  // 2 and is appended to layer 4, after the objects already there.
  if (object->isVisible()) {
    if (m_visible_objects[old_altitude].removeSingle(object) != 0 && !excused()) {
      log.writeLog("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!", old_altitude);
      return -1;
    }
    if (m_visible_objects[new_altitude].insert(object) != 0) {
      log.writeLog("SceneGraph::updateAltitude()): insert visible object at altitude %d failed!", new_altitude);
      return -1;
    }
  }
  return 0;
}

// Only a change between solid and not solid alters the list. From HARD to SOFT the object is solid
// before and after, so neither of the first two branches applies and the grid is merely touched.
int SceneGraph::updateSolidness(Object *object, Solidness new_solidness) {
  if (!object->isActive()) return 0;
  LogManager &log = LogManager::getInstance();
  bool will_be_solid = new_solidness == HARD || new_solidness == SOFT;
  if (object->isSolid() && new_solidness == SPECTRAL) {
    if (dropSolid(object) != 0 && !excused())
      log.writeLog("SceneGraph::updateSolidness(): unable to remove solid object (%s)", object->getType().c_str());
  } else if (!object->isSolid() && will_be_solid) {
    if (addSolid(object) != 0 && !excused()) {
      log.writeLog("SceneGraph::updateSolidness(): Error! unable to insert solid object");
      return -1;
    }
  } else {
    // HARD and SOFT block differently.
    m_solid_grid.touch();
  }
  return 0;
}

// Passing the current type again takes the object out of its list and appends it at the end. A
// list that becomes empty stays in the map.
int SceneGraph::updateType(Object *object, std::string new_type) {
  LogManager &log = LogManager::getInstance();
  const std::string old_type = object->getType();
  if (m_type_map[old_type].removeSingle(object) != 0) {
    log.writeLog("SceneGraph::updateType(): Error! Unable to remove Object (%d) type %s", object->getId(),
                 old_type.c_str());
    return -1;
  }
  if (m_type_map[new_type].insert(object) != 0) {
    log.writeLog("SceneGraph::updateType(): Error! Unable to insert Object (%d) type %s", object->getId(),
                 old_type.c_str());
    return -1;
  }
  return 0;
}

// Only the grid depends on position. The box is worked out for new_position, so the object itself
// need not have moved yet.
int SceneGraph::updatePosition(Object *object, Vector new_position) {
  m_solid_grid.move(object, getWorldBox(object, new_position));
  return 0;
}

}  // namespace vt
