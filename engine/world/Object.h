#pragma once
/// \file
/// Object, the base class of every game object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vantor/base/Box.h"
#include "vantor/base/Event.h"
#include "vantor/base/Path.h"
#include "vantor/base/Vector.h"
#include "vantor/display/Shape.h"
#include "vantor/resources/Animation.h"

namespace vt {

class PathFind;

/// Most event types one object may listen to.
const int MAX_OBJ_EVENTS = 100;
/// Steps in a row a path follower may come no nearer its next node before it
/// gives the path up (something blocks the way for good) and receives a
/// PATH_EVENT with status 0, as when a search finds no path.
const int PATH_STALL_STEPS = 30;
/// Altitudes run from 0 (drawn first) to MAX_ALTITUDE (drawn last).
const int MAX_ALTITUDE = 4;

/// How an object collides. HARD and SOFT objects are solid; two HARD objects
/// block each other; SOFT objects block only movers that refuse them (no_soft);
/// SPECTRAL objects never collide.
/// The engine's enumerations are ints underneath, so a caller's out-of-range
/// value is well defined and the setters can refuse it.
enum Solidness : int {
  HARD = 0,  ///< collides, and blocks and is blocked by other HARD objects
  SOFT = 1,  ///< collides, but blocks only movers that set no-soft
  SPECTRAL = 2,  ///< never collides
};

/// Index of each attribute's modified flag.
enum ObjectAttribute : int {
  ID = 0,  ///< the id; each other value names the attribute it spells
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
/// The number of ObjectAttribute values.
const int OBJECT_ATTRIBUTE_COUNT = 18;
static_assert(OBJECT_ATTRIBUTE_COUNT <= 32, "an object keeps its modified flags in 32 bits");

/// The base of every game object. An object files itself into the world when
/// constructed and takes itself out when destroyed; the setters that change
/// how it is filed ask the scene graph first and change nothing when it refuses.
/// Objects are created with new and deleted only by the world manager.
class alignas(64) Object {
 public:
  /// A new object with the next id, type "(Undefined)", at (1, 1), HARD,
  /// altitude 2, active and visible, filed into the world. Create objects with
  /// new after GameManager::startUp(); the world manager deletes them.
  Object();
  /// Unregisters every interest and takes the object out of the world. Only the
  /// world manager deletes objects: call WorldManager::markForDelete() instead.
  virtual ~Object();
  /// Puts the object at position (world cells) without collision checks;
  /// returns 0. Use WorldManager::moveObject() to move with collisions.
  virtual int setPosition(Vector position);
  /// Handles an event: 1 when it was acted on, 0 otherwise. The base handles
  /// PATH_EVENT by following the path found; overriding handlers should pass
  /// path events on to it.
  /// Example: `if (e->getType() == vt::STEP_EVENT) { ...; return 1; } return vt::Object::eventHandler(e);`
  virtual int eventHandler(const Event *event);
  /// Draws the current animation frame (and the shape, if any) at the object's
  /// position; 0, or -1 when drawing fails. Called by the world manager.
  virtual int draw();
  /// The object's state as items "key:value,": "ALL" for every attribute, ""
  /// for those modified since the last call, or a list of names such as
  /// "ID,POSITION,". Clears the modified flags of what it writes.
  virtual std::string serialize(std::string attr);
  /// Applies a serialised text (items as serialize() writes them) through the
  /// setters; items it does not know are ignored. Returns 0.
  virtual int deserialize(std::string str);
  /// Whether any attribute changed since it was last serialised.
  virtual bool isModified() const;
  /// Whether this attribute changed since it was last serialised.
  virtual bool isModified(ObjectAttribute attribute) const;

  /// The object's unique id, counting from 1 in creation order.
  int getId() const;
  /// The type string game code recognises the object by ("(Undefined)" until set).
  const std::string &getType() const;
  /// Sets the type string, such as "Hero"; case and spaces matter.
  void setType(std::string type);

  /// Inactive objects get no events, do not move, collide or draw.
  bool isActive() const { return m_is_active; }
  /// Activates or deactivates the object; 0, or -1 when the scene graph refuses.
  int setActive(bool active = true);
  /// Whether the world manager draws the object.
  bool isVisible() const { return m_is_visible; }
  /// Shows or hides the object; 0, or -1 when the scene graph refuses.
  int setVisible(bool visible = true);

  /// The object's extent relative to its position, in cells.
  Box getBox() const { return m_box; }
  /// Sets the extent relative to the position; setSprite() sets it too.
  void setBox(Box box);
  /// The position in world cells.
  Vector getPosition() const { return m_position; }

  /// The direction of motion (unit length when set through setVelocity()).
  Vector getDirection() const { return m_direction; }
  /// Stored as given: not normalised, and not marked modified.
  void setDirection(Vector direction);
  /// The speed, in cells per game loop step.
  float getSpeed() const { return m_speed; }
  /// Sets the speed, in cells per step; the object moves along its direction.
  void setSpeed(float speed);
  /// Direction scaled by speed: the move of one step, in cells.
  Vector getVelocity() const {
    Vector velocity = m_direction;
    velocity.scale(m_speed);
    return velocity;
  }
  /// Speed becomes the magnitude of velocity (cells per step), direction the unit vector.
  void setVelocity(Vector velocity);
  /// Added to the velocity after each step, in cells per step per step.
  Vector getAcceleration() const { return m_acceleration; }
  /// Sets the acceleration, in cells per step per step.
  void setAcceleration(Vector acceleration);
  /// Where the object would be after this step: position plus velocity.
  Vector predictPosition() const { return m_position + getVelocity(); }

  /// The drawing layer, 0 (first) to MAX_ALTITUDE (last).
  int getAltitude() const { return m_altitude; }
  /// Sets the drawing layer; 0, or -1 (nothing changed) outside 0..MAX_ALTITUDE.
  int setAltitude(int altitude);
  /// HARD, SOFT or SPECTRAL.
  Solidness getSolidness() const { return m_solidness; }
  /// Sets how the object collides; 0, or -1 (nothing changed) for a value that
  /// is not a Solidness.
  int setSolidness(Solidness solidness);
  /// True for HARD and SOFT objects.
  bool isSolid() const { return m_solidness == HARD || m_solidness == SOFT; }
  /// True when SOFT objects block this object's moves.
  bool getNoSoft() const { return m_no_soft; }
  /// Makes SOFT objects block this object's moves.
  void setNoSoft(bool no_soft = true);
  /// True when a HARD mover slides along a HARD object it runs into.
  bool getAvoidCollisions() const { return m_avoid_collisions; }
  /// Makes a HARD mover slide along HARD objects instead of stopping; its
  /// collision events then name only what it slides into.
  void setAvoidCollisions(bool avoid = true);

  /// Shows the sprite loaded under label and takes its size as the box; -1,
  /// with nothing changed, when no such sprite is loaded.
  [[nodiscard]] int setSprite(std::string label);
  /// A copy of the animation: sprite, frame index and slowdown count.
  Animation getAnimation() const;
  /// The shape drawn with the object.
  Shape getShape() const;
  /// Drawn in addition to the sprite unless its type is UNDEFINED_SHAPE.
  void setShape(Shape shape);

  /// The path the object follows (or followed).
  Path getPath() const;
  /// Sets the path to follow; setFollowPath() starts following it.
  void setPath(Path path);
  /// True while the object walks its path at its speed.
  bool getFollowPath() const;
  /// Starts or stops walking the path.
  void setFollowPath(bool follow = true);
  /// The pending path search, or null.
  PathFind *getPathFind() const;
  /// Hands the object its pending search; PathManager::addJob() calls this.
  void setPathFind(PathFind *job);

  /// Starts receiving events of event_type from the manager that raises it;
  /// 0, or -1 when the type cannot be registered or MAX_OBJ_EVENTS are in use.
  /// Example: `registerInterest(vt::KEYBOARD_EVENT);`
  int registerInterest(std::string event_type);
  /// Stops receiving event_type; 0, or -1 when it was not registered.
  int unregisterInterest(std::string event_type);
  /// How many event types the object is registered for.
  int getEventCount() const;
  /// The i-th registered event type, or "" when i names none.
  std::string getEventName(int i) const;

  /// Steers along the path for this step: toward the current node, snapping
  /// onto nodes it reaches; stops following at the end. A node nearer than a
  /// full step is aimed at with a shorter direction, so that the next step
  /// ends on it rather than past it. A follower that comes no nearer its node
  /// for PATH_STALL_STEPS steps (with a speed above 0) stops, stops following
  /// and gets a PATH_EVENT with status 0 carrying the path it gave up.
  /// Called by the world manager.
  void stepAlongPath();
  /// Adds the acceleration to the velocity. Called by the world manager.
  void applyAcceleration();

 protected:
  /// Marks an attribute as changed (or not) for the next serialize("").
  void setModified(ObjectAttribute attribute, bool modified = true);

 private:
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;
  friend class SceneGraph;
  friend class SolidGrid;
  void dropInterests();
  void refile(Box box);
  // Whether a step of the world's update can change the object: a velocity,
  // an acceleration or a path to follow. The scene graph is told when this
  // changes, so that the update walks only such objects.
  bool mayMove() const;
  void refreshMoving();
  void steerToward(Vector node);
  bool givesUpPath(float distance_to_node);

  /// The id the next object gets; starts at 1 with the program.
  static int s_next_id;

  // What the world's update reads of every object each step (its motion, and
  // what a move consults) comes first, so that it shares the vtable pointer's
  // cache line; a walk over thousands of objects then touches one line each.
  Vector m_position;
  Vector m_direction;
  Vector m_acceleration;
  float m_speed;
  Solidness m_solidness;
  Box m_box;
  bool m_follow_path;
  bool m_avoid_collisions;
  bool m_no_soft;
  bool m_is_active;
  bool m_is_visible;
  bool m_is_moving = false;
  int m_altitude;

  int m_id;
  std::string m_type;
  Animation m_animation;
  // The event types registered, in registration order (at most
  // MAX_OBJ_EVENTS): most objects listen to none or a few.
  std::vector<std::string> m_event_names;
  // Bit i: attribute i changed since it was last serialised.
  std::uint32_t m_modified;
  Shape m_shape;
  PathFind *m_p_path_find;
  // Made when a path is first set: most objects never follow one.
  std::unique_ptr<Path> m_p_path;
  /// The nearest the follower has come to its current node, and the steps
  /// since it last came nearer; -1: not measured yet.
  float m_path_nearest = -1;
  int m_path_idle_steps = 0;
  // Set by the scene graph each time the object joins the active objects:
  // larger for objects later in their order.
  std::uint64_t m_active_stamp = 0;
  // The last collision grid entry made for the object (its grid checks that
  // the entry is its own before using it).
  mutable void *m_grid_entry = nullptr;
};

}  // namespace vt
