#pragma once

#include <string>

#include "Animation.h"
#include "Box.h"
#include "Event.h"
#include "Path.h"
#include "Shape.h"
#include "Vector.h"

namespace vt {

class PathFind;

// Most event types one object may listen to.
const int MAX_OBJ_EVENTS = 100;
// Altitudes run from 0 (drawn first) to MAX_ALTITUDE (drawn last).
const int MAX_ALTITUDE = 4;

// How an object collides. HARD and SOFT objects are solid; two HARD objects
// block each other; SOFT objects block only movers that refuse them (no_soft);
// SPECTRAL objects never collide.
// The engine's enumerations are ints underneath, so a caller's out-of-range
// value is well defined and the setters can refuse it.
enum Solidness : int {
  HARD = 0,
  SOFT = 1,
  SPECTRAL = 2,
};

// Index of each attribute's modified flag.
enum ObjectAttribute : int {
  ID = 0,
  ACTIVE,
  VISIBLE,
  EVENTS,
  BOX,
  POSITION,
  TYPE,
  ANIMATION,
  ALTITUDE,
  SOLIDNESS,
  NO_SOFT,
  SPEED,
  DIRECTION,
  ACCELERATION,
  SHAPE,
  PATH,
  FOLLOW_PATH,
  AVOID_COLLISIONS,
};
const int OBJECT_ATTRIBUTE_COUNT = 18;

// The base of every game object. An object files itself into the world when
// constructed and takes itself out when destroyed; the setters that change
// how it is filed ask the scene graph first and change nothing when it refuses.
// Objects are created with new and deleted only by the world manager.
class Object {
 public:
  Object();
  virtual ~Object();
  virtual int setPosition(Vector position);
  // 1 when the event was acted on, 0 otherwise.
  virtual int eventHandler(const Event *event);
  virtual int draw();
  virtual std::string serialize(std::string attr);
  virtual int deserialize(std::string str);
  // Whether any attribute changed since it was last serialised.
  virtual bool isModified() const;
  virtual bool isModified(ObjectAttribute attribute) const;

  int getId() const;
  std::string getType() const;
  void setType(std::string type);

  bool isActive() const;
  int setActive(bool active = true);
  bool isVisible() const;
  int setVisible(bool visible = true);

  Box getBox() const;
  void setBox(Box box);
  Vector getPosition() const;

  Vector getDirection() const;
  // Stored as given: not normalised, and not marked modified.
  void setDirection(Vector direction);
  float getSpeed() const;
  void setSpeed(float speed);
  // Direction scaled by speed.
  Vector getVelocity() const;
  // Speed becomes the magnitude, direction the unit vector.
  void setVelocity(Vector velocity);
  Vector getAcceleration() const;
  void setAcceleration(Vector acceleration);
  // Where the object would be after this step.
  Vector predictPosition() const;

  int getAltitude() const;
  int setAltitude(int altitude);
  Solidness getSolidness() const;
  int setSolidness(Solidness solidness);
  bool isSolid() const;
  bool getNoSoft() const;
  void setNoSoft(bool no_soft = true);
  bool getAvoidCollisions() const;
  void setAvoidCollisions(bool avoid = true);

  // Shows the sprite loaded under label and takes its size as the box; -1,
  // with nothing changed, when no such sprite is loaded.
  int setSprite(std::string label);
  Animation getAnimation() const;
  Shape getShape() const;
  // Drawn in addition to the sprite unless its type is UNDEFINED_SHAPE.
  void setShape(Shape shape);

  Path getPath() const;
  void setPath(Path path);
  bool getFollowPath() const;
  void setFollowPath(bool follow = true);
  // The pending path search; the object owns it and releases it when the
  // search reports or the object dies.
  PathFind *getPathFind() const;
  void setPathFind(PathFind *job);

  int registerInterest(std::string event_type);
  int unregisterInterest(std::string event_type);
  int getEventCount() const;
  // The i-th registered event type, or "" when i names none.
  std::string getEventName(int i) const;

  // Per-step work done by the world manager after each move.
  void stepAlongPath();
  void applyAcceleration();

 protected:
  void setModified(ObjectAttribute attribute, bool modified = true);

 private:
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;
  void releasePathFind();
  void refile(Box box);
  void steerToward(Vector node);

  // The id the next object gets; starts at 1 with the program.
  static int s_next_id;

  int m_id;
  std::string m_type;
  bool m_is_active;
  bool m_is_visible;
  Box m_box;
  Vector m_position;
  Vector m_direction;
  float m_speed;
  Vector m_acceleration;
  int m_altitude;
  Solidness m_solidness;
  Animation m_animation;
  bool m_no_soft;
  int m_event_count;
  std::string m_event_name[MAX_OBJ_EVENTS];
  bool m_modified[OBJECT_ATTRIBUTE_COUNT];
  Shape m_shape;
  PathFind *m_p_path_find;
  Path m_path;
  bool m_follow_path;
  bool m_avoid_collisions;
};

}  // namespace vt
