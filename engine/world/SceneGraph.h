#pragma once
/// \file
/// The scene graph, the world manager's lists of objects.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "vantor/core/ObjectList.h"
#include "vantor/world/Object.h"
#include "vantor/world/SolidGrid.h"

namespace vt {

/// Files every object of the world in the lists the world manager walks: the
/// active ones, the solid ones, the visible ones by altitude, the inactive ones
/// and the active ones by type. Each query walks a whole list. The update
/// operations are called by an object's setters while the object still holds
/// its old value, so the lists always match the object's fields.
class SceneGraph {
 public:
  /// An empty scene graph.
  SceneGraph();

  /// Forgets the type index of an earlier run; 0.
  int startUp();
  /// Forgets the type index; the objects are neither removed nor deleted.
  void shutDown();

  /// Files a new object into the lists its fields call for; 0, or -1 when a list cannot take it.
  int insertObject(Object *object);
  /// Takes the object out of every list; 0, or -1 (logged) when a list did not hold it.
  int removeObject(Object *object);

  /// A copy of the active objects.
  ObjectList activeObjects() const;
  /// The active objects themselves, not a copy: for a caller that copies
  /// them into storage of its own before anything can change the list.
  const ObjectList &activeObjectsInPlace() const;
  /// An active object that may move in a step of the world's update (it has
  /// a velocity, an acceleration or a path to follow), with the stamp that
  /// orders it among the active objects.
  struct Mover {
    /// Rises along the active objects' order.
    std::uint64_t stamp;
    /// The object itself.
    Object *object;
  };
  /// A walk over the movers in the order of the active objects, as they are
  /// when it begins: the world's update. An object that starts to move during
  /// the walk is walked too when it comes later in that order (it would have
  /// been walked, and moved, had the walk gone over every active object);
  /// objects activated or made during the walk wait for the next one. Walks
  /// may nest (an update started from a handler).
  class MoverWalk {
   public:
    /// Copies the movers into buffer (whose storage is kept between walks).
    MoverWalk(SceneGraph &graph, std::vector<Mover> &buffer);
    ~MoverWalk();
    MoverWalk(const MoverWalk &) = delete;
    MoverWalk &operator=(const MoverWalk &) = delete;
    /// The next object to walk, or null at the end.
    Object *next();
    /// The object i places after the current one (null past the end).
    Object *ahead(std::size_t i) const;

   private:
    friend class SceneGraph;
    void joined(Object *object);
    SceneGraph &m_graph;
    std::vector<Mover> &m_movers;
    std::size_t m_next = 0;
    std::uint64_t m_limit;
    MoverWalk *m_outer;
  };
  /// How many active objects may move in a step.
  int getMoverCount() const;

  /// A copy of the inactive objects.
  ObjectList inactiveObjects() const;
  /// The active HARD and SOFT objects.
  const ObjectList &solidObjects() const;
  /// The solid objects other than object whose world boxes intersect box, in
  /// the order of solidObjects().
  ObjectList collisions(const Object *object, Box box) const;
  /// Asks the processor early for what a move of object will read of the
  /// collision grid (a hint: no effect on any answer).
  void prefetchForMove(const Object *object) const { m_solid_grid.prefetch(object); }
  /// A number that changes whenever a solid object joins or leaves the solid
  /// objects, moves, or changes its solidness: collisions() answers the same
  /// while it stays the same.
  unsigned long getSolidsVersion() const;
  /// Lays the collision grid over the world's area (its boundary).
  void setArea(Box area);
  /// An empty list, with a warning, for an altitude outside 0..MAX_ALTITUDE.
  ObjectList visibleObjects(int altitude) const;
  /// The visible objects at an altitude in 0..MAX_ALTITUDE themselves, not a
  /// copy: for a caller that copies them before anything can change the list.
  const ObjectList &visibleObjectsInPlace(int altitude) const;
  /// The active objects of one type (empty when there are none).
  ObjectList objectsOfType(std::string type) const;

  /// Refiles object for a change of its active flag; 0, or -1 on failure.
  int updateActive(Object *object, bool new_active);
  /// Refiles object for a change of its visible flag; 0, or -1 on failure.
  int updateVisible(Object *object, bool new_visible);
  /// Refiles object for a change of altitude; 0, or -1 for an altitude
  /// outside 0..MAX_ALTITUDE or a failure.
  int updateAltitude(Object *object, int new_altitude);
  /// Refiles object for a change of solidness; 0, or -1 on failure.
  int updateSolidness(Object *object, Solidness new_solidness);
  /// Refiles object under its new type; 0, or -1 on failure.
  int updateType(Object *object, std::string new_type);
  /// Refiles object for a change of whether it may move (Object::mayMove()),
  /// after the change.
  void updateMoving(Object *object);
  /// Called on every move, before the position changes: refiles object in the
  /// collision grid under its box at new_position. Always 0.
  int updatePosition(Object *object, Vector new_position);

 private:
  /// Failures met while the game is ending are expected (the world is being
  /// torn down) and so are neither logged nor counted.
  bool excused() const;
  // The solid list and the collision grid change together.
  int addSolid(Object *object);
  int dropSolid(Object *object);
  // Movers join and leave with the active objects; a new active object gets
  // the next stamp, so the movers' stamps rise in the active objects' order.
  void stampActive(Object *object);
  void addMover(Object *object);
  // Takes a moving object out of the movers (dropMover()), or any object
  // (eraseMover(): one that has just stopped).
  void dropMover(Object *object);
  void eraseMover(Object *object);

  ObjectList m_objects;
  ObjectList m_solid_objects;
  SolidGrid m_solid_grid;
  ObjectList m_visible_objects[MAX_ALTITUDE + 1];
  ObjectList m_inactive_objects;
  // Objects whose deactivation failed part-way: still active, yet already in
  // the inactive list, which must not outlive them there.
  std::unordered_set<const Object *> m_stranded;
  std::map<std::string, ObjectList> m_type_map;
  std::vector<Mover> m_movers;
  std::uint64_t m_next_stamp = 1;
  MoverWalk *m_walk = nullptr;
};

}  // namespace vt
