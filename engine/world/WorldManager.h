#pragma once

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "SceneGraph.h"
#include "Vector.h"

namespace vt {

// Owns every object of the world: moves them each frame, resolves their
// collisions, tells them when they leave the world, deletes the ones marked
// for deletion at the end of the frame, keeps the boundary and the view, and
// draws the visible objects layer by layer.
class WorldManager : public Manager {
 public:
  static WorldManager &getInstance();
  // Carries every event type except the input and step events (raised by
  // other managers) and the collision and out events (delivered directly).
  bool isValid(std::string event_type) override;
  ~WorldManager() override;
  int startUp() override;
  // Deletes every object, active ones first.
  void shutDown() override;

  int insertObject(Object *object);
  int removeObject(Object *object);
  // Deleted at the end of this frame's update; marking twice deletes once.
  int markForDelete(Object *object);
  int markForDelete(ObjectList list);
  ObjectList getAllObjects(bool inactive_too = false) const;
  // The active objects of one type.
  ObjectList objectsOfType(std::string type) const;
  // The solid objects (other than object) it would touch standing at where.
  ObjectList getCollisions(const Object *object, Vector where) const;
  // 0 when the object moved, -1 when solid objects stopped it.
  int moveObject(Object *object, Vector where);

  // One frame: move every active object, then delete the marked ones.
  void update();
  // One frame of drawing, lowest altitude first.
  void draw();

  Box getBoundary() const;
  void setBoundary(Box boundary);
  Box getView() const;
  void setView(Box view);
  // Places the view around a world position, kept inside the boundary.
  void setViewPosition(Vector centre);
  // The view keeps this object inside its slack; null follows nothing.
  void setViewFollowing(Object *object);
  Object *getViewFollowing() const;
  // Fractions of the view around its centre within which the followed object
  // moves freely; values outside [0, 1] are warned about and kept.
  void setViewSlack(Vector slack);
  Vector getViewSlack() const;

  SceneGraph &getSceneGraph();

 private:
  WorldManager();
  void follow(Vector position);

  SceneGraph m_scene_graph;
  ObjectList m_deletions;
  Object *m_p_view_following;
  Box m_boundary;
  Box m_view;
  Vector m_view_slack;
};

// The object's box placed at its position.
Box getWorldBox(const Object *object);
// The object's box placed at where.
Box getWorldBox(const Object *object, Vector where);
// The side of other that mover runs into, as a unit-axis vector ((0, 0) when
// no side is found).
Vector getNormal(const Object *mover, const Object *other);
// Between world positions and positions relative to the view's corner.
Vector viewToWorld(Vector view_pos);
Vector worldToView(Vector world_pos);

}  // namespace vt
