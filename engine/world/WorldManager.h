#pragma once
/// \file
/// The world manager: objects, movement, collisions, the view and drawing.

#include <unordered_set>
#include <vector>

#include "vantor/base/Box.h"
#include "vantor/base/Vector.h"
#include "vantor/core/Manager.h"
#include "vantor/core/ObjectList.h"
#include "vantor/world/SceneGraph.h"

namespace vt {

/// Owns every object of the world: moves them each frame, resolves their
/// collisions, tells them when they leave the world, deletes the ones marked
/// for deletion at the end of the frame, keeps the boundary and the view, and
/// draws the visible objects layer by layer.
class WorldManager : public Manager {
 public:
  /// The one world manager, created on first use.
  static WorldManager &getInstance();
  /// Carries every event type except the input and step events (raised by
  /// other managers) and the collision and out events (delivered directly).
  bool isValid(std::string event_type) override;
  /// Does nothing: shutDown() deletes the objects.
  ~WorldManager() override;
  /// Empties the world and resets boundary, view and slack; 0, or -1 when
  /// the scene graph cannot start. GameManager::startUp() then sets boundary and
  /// view to the window size.
  int startUp() override;
  /// Deletes every object, active ones first.
  void shutDown() override;

  /// Files an object into the world (the Object constructor calls this); 0,
  /// or -1 while the world manager is stopped.
  int insertObject(Object *object);
  /// Takes an object out of the world without deleting it (the Object
  /// destructor calls this); 0, or -1 when it was not in the world.
  int removeObject(Object *object);
  /// Registers a function called with each object as it is deleted, while it
  /// is still in the world: a layer above the world (path finding) lets go of
  /// what it holds of the object. Registrations last for the program, and
  /// may be made before the world manager exists.
  static void addDepartureListener(void (*listener)(Object *object));
  /// Tells the departure listeners that object is being deleted (the Object
  /// destructor calls this).
  void announceDeparture(Object *object);
  /// Deletes object at the end of this frame's update; marking twice deletes
  /// once. 0, or -1 when the deletion list cannot take it.
  /// Example: `vt::WorldManager::getInstance().markForDelete(this);`
  int markForDelete(Object *object);
  /// Marks every object of list; 0, or -1 when any could not be marked.
  int markForDelete(ObjectList list);
  /// The active objects, followed by the inactive ones when inactive_too.
  ObjectList getAllObjects(bool inactive_too = false) const;
  /// The active objects of one type.
  ObjectList objectsOfType(std::string type) const;
  /// The solid objects (other than object) it would touch standing at where.
  ObjectList getCollisions(const Object *object, Vector where) const;
  /// A number that changes whenever a solid object joins or leaves the world,
  /// moves, changes its box or its solidness: getCollisions() answers the
  /// same while it stays the same.
  unsigned long getSolidsVersion() const;
  /// 0 when the object moved, -1 when solid objects stopped it.
  int moveObject(Object *object, Vector where);

  /// One frame: move every active object, then delete the marked ones.
  void update();
  /// One frame of drawing, lowest altitude first. Without a window (headless)
  /// every object's draw() is still called as it would be with one, but the
  /// engine's own drawing stops short of making pixels (see drawingUnseen()).
  void draw();
  /// Whether drawing in a run without a window skips the work whose only
  /// result is pixels (true, the default), or does all of it as with a window
  /// (false: the way to measure or compare what the skipping saves).
  void setSkipUnseenPixels(bool skip);
  /// True (the default) when drawing without a window skips making pixels.
  bool getSkipUnseenPixels() const;

  /// The world's extent in cells; objects leaving it get an OUT_EVENT.
  Box getBoundary() const;
  /// Sets the world's extent, in cells.
  void setBoundary(Box boundary);
  /// The part of the world the window shows, in world cells.
  Box getView() const;
  /// Sets the part of the world the window shows, in world cells.
  void setView(Box view);
  /// Places the view around a world position, kept inside the boundary.
  void setViewPosition(Vector centre);
  /// The view keeps this object inside its slack; null follows nothing.
  void setViewFollowing(Object *object);
  /// The object the view follows, or null.
  Object *getViewFollowing() const;
  /// Fractions of the view around its centre within which the followed object
  /// moves freely; values outside [0, 1] are warned about and kept.
  void setViewSlack(Vector slack);
  /// The view slack, as fractions of the view's width and height.
  Vector getViewSlack() const;

  /// The scene graph holding the world's objects.
  SceneGraph &getSceneGraph();

 private:
  WorldManager();
  void follow(Vector position);

  SceneGraph m_scene_graph;
  ObjectList m_deletions;
  // The objects in m_deletions: a second mark is found without a walk of a
  // list that may hold a whole room.
  std::unordered_set<const Object *> m_marked;
  std::vector<SceneGraph::Mover> m_walk_buffer;
  std::vector<Object *> m_draw_buffer;
  Object *m_p_view_following;
  Box m_boundary;
  Box m_view;
  Vector m_view_slack;
};

/// The object's box placed at its position.
Box getWorldBox(const Object *object);
/// The object's box placed at where.
Box getWorldBox(const Object *object, Vector where);
/// The side of other that mover runs into, as a unit-axis vector ((0, 0) when
/// no side is found).
Vector getNormal(const Object *mover, const Object *other);
/// A position relative to the view's corner as a world position.
Vector viewToWorld(Vector view_pos);
/// A world position as a position relative to the view's corner.
Vector worldToView(Vector world_pos);

/// The manager that raises event_type and keeps its listeners: the one that
/// declared it with declareEventSource() (the game manager for steps, the input
/// manager for keyboard and mouse events, the network manager for the four
/// network types), and the world manager for every other type, the game's own
/// included.
Manager &managerFor(const std::string &event_type);

}  // namespace vt
