#include "vantor/world/Object.h"

#include <algorithm>
#include <utility>

#include "vantor/base/EventTypes.h"
#include "vantor/base/geometry.h"
#include "vantor/core/LogManager.h"
#include "vantor/core/objectDelivery.h"
#include "vantor/resources/ResourceManager.h"
#include "vantor/world/EventPath.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

SceneGraph &sceneGraph() { return WorldManager::getInstance().getSceneGraph(); }

Vector unitToward(Vector from, Vector to) {
  Vector direction = to - from;
  direction.normalize();
  return direction;
}

// Managers list objects without knowing what they are: this is how they reach them.
bool isActiveObject(const Object *object) { return object->isActive(); }
int deliverToObject(Object *object, const Event *event) { return object->eventHandler(event); }
[[maybe_unused]] const bool g_delivery_registered = (setObjectDelivery({isActiveObject, deliverToObject}), true);

}  // namespace

int Object::s_next_id = 1;

Object::Object()
    : m_position(1, 1),
      m_speed(0),
      m_solidness(HARD),
      m_box(Vector(-0.5f, -0.5f), 0.99f, 0.99f),
      m_follow_path(false),
      m_avoid_collisions(false),
      m_no_soft(false),
      m_is_active(true),
      m_is_visible(true),
      m_altitude(2),
      m_id(s_next_id++),
      m_type("(Undefined)"),
      m_modified((std::uint32_t(1) << OBJECT_ATTRIBUTE_COUNT) - 1),
      m_p_path_find(nullptr) {
  m_shape.setType(UNDEFINED_SHAPE);
  WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
  dropInterests();
  WorldManager &world_manager = WorldManager::getInstance();
  // The path manager drops this object's search and forgets it as a target.
  world_manager.announceDeparture(this);
  // The view must not chase a dead object (or a new one at the same address).
  if (world_manager.getViewFollowing() == this) world_manager.setViewFollowing(nullptr);
  world_manager.removeObject(this);
}

void Object::dropInterests() {
  // From the last to the first, each on a copy of the name: the list shrinks.
  for (std::size_t i = m_event_names.size(); i-- > 0;) {
    if (i >= m_event_names.size()) continue;
    std::string name = m_event_names[i];
    unregisterInterest(name);
  }
}

int Object::setPosition(Vector position) {
  if (position == m_position) return 0;
  sceneGraph().updatePosition(this, position);
  m_position = position;
  setModified(POSITION);
  return 0;
}

int Object::eventHandler(const Event *event) {
  if (event->getType() != PATH_EVENT) return 0;
  const EventPath *path_event = dynamic_cast<const EventPath *>(event);
  if (path_event == nullptr) {
    LogManager::getInstance().writeLog("Object::eventHandler(): Error! Dynamic cast to EventPath failed.");
    return 0;
  }
  if (path_event->getStatus() == EventPath::FOUND) {
    setPath(path_event->getPath());
    setFollowPath(true);
  }
  return 1;
}

int Object::draw() {
  int result = m_animation.draw(m_position);
  if (m_shape.getType() != UNDEFINED_SHAPE) m_shape.draw(m_position);
  return result;
}

bool Object::isModified() const {
  LogManager &log = LogManager::getInstance();
  for (int i = 0; i < OBJECT_ATTRIBUTE_COUNT; i++) {
    bool modified = isModified(static_cast<ObjectAttribute>(i));
    log.writeLog(20, "Object::isModified(): %d is %s", i, modified ? "true" : "false");
    if (modified) return true;
  }
  return false;
}

bool Object::isModified(ObjectAttribute attribute) const {
  if (attribute < 0 || attribute >= OBJECT_ATTRIBUTE_COUNT) return false;
  return (m_modified >> attribute & 1u) != 0;
}

void Object::setModified(ObjectAttribute attribute, bool modified) {
  if (attribute < 0 || attribute >= OBJECT_ATTRIBUTE_COUNT) return;
  std::uint32_t bit = std::uint32_t(1) << attribute;
  m_modified = modified ? m_modified | bit : m_modified & ~bit;
}

int Object::getId() const { return m_id; }
const std::string &Object::getType() const { return m_type; }

void Object::setType(std::string type) {
  // A refusal is reported by the scene graph; the type changes regardless.
  sceneGraph().updateType(this, type);
  m_type = type;
  setModified(TYPE);
}

int Object::setActive(bool active) {
  if (active == m_is_active) return 0;
  if (sceneGraph().updateActive(this, active) == -1) return -1;
  m_is_active = active;
  setModified(ACTIVE);
  return 0;
}

int Object::setVisible(bool visible) {
  if (sceneGraph().updateVisible(this, visible) == -1) return -1;
  m_is_visible = visible;
  setModified(VISIBLE);
  return 0;
}

void Object::setBox(Box box) {
  if (box == m_box) return;
  // Refiled through the world manager, which files nothing while it is
  // stopped: an object made before start-up, or by a destructor during
  // shut-down, must stay out of the world even when it takes a sprite.
  WorldManager &world_manager = WorldManager::getInstance();
  world_manager.removeObject(this);
  m_box = box;
  world_manager.insertObject(this);
  setModified(BOX);
}

void Object::setDirection(Vector direction) {
  m_direction = direction;
  refreshMoving();
}

void Object::setSpeed(float speed) {
  m_speed = speed;
  setModified(SPEED);
  refreshMoving();
}

void Object::setVelocity(Vector velocity) {
  m_speed = velocity.getMagnitude();
  velocity.normalize();
  m_direction = velocity;
  setModified(SPEED);
  setModified(DIRECTION);
  refreshMoving();
}

void Object::setAcceleration(Vector acceleration) {
  m_acceleration = acceleration;
  setModified(ACCELERATION);
  refreshMoving();
}

// A superset of the objects whose step does something: for one outside it,
// the predicted position is the position, and there is neither a path to
// step along nor an acceleration to apply.
bool Object::mayMove() const {
  return m_follow_path || m_acceleration != Vector(0, 0) || (m_speed != 0 && m_direction != Vector(0, 0));
}

void Object::refreshMoving() {
  bool moving = mayMove();
  if (moving == m_is_moving) return;
  m_is_moving = moving;
  sceneGraph().updateMoving(this);
}

int Object::setAltitude(int altitude) {
  if (altitude == m_altitude) return 0;
  if (!valueInRange(static_cast<float>(altitude), 0, MAX_ALTITUDE)) {
    LogManager::getInstance().writeLog("Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.", altitude, 0,
                                       MAX_ALTITUDE);
    return -1;
  }
  if (sceneGraph().updateAltitude(this, altitude) == -1) return -1;
  m_altitude = altitude;
  setModified(ALTITUDE);
  return 0;
}

int Object::setSolidness(Solidness solidness) {
  if (solidness == m_solidness) return 0;
  if (solidness != HARD && solidness != SOFT && solidness != SPECTRAL) {
    LogManager::getInstance().writeLog("Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
                                       static_cast<int>(solidness));
    return -1;
  }
  if (sceneGraph().updateSolidness(this, solidness) == -1) return -1;
  m_solidness = solidness;
  setModified(SOLIDNESS);
  return 0;
}

void Object::setNoSoft(bool no_soft) {
  m_no_soft = no_soft;
  setModified(NO_SOFT);
}

void Object::setAvoidCollisions(bool avoid) {
  m_avoid_collisions = avoid;
  setModified(AVOID_COLLISIONS);
}

int Object::setSprite(std::string label) {
  Sprite *sprite = ResourceManager::getInstance().getSprite(label);
  if (sprite == nullptr) {
    LogManager::getInstance().writeLog("Object::setSprite(): Warning! Sprite '%s' not found", label.c_str());
    return -1;
  }
  m_animation.setSprite(sprite);
  setBox(m_animation.getBox());
  return 0;
}

Animation Object::getAnimation() const { return m_animation; }

Shape Object::getShape() const { return m_shape; }

void Object::setShape(Shape shape) {
  m_shape = shape;
  setModified(SHAPE);
}

Path Object::getPath() const { return m_p_path != nullptr ? *m_p_path : Path(); }

void Object::setPath(Path path) {
  if (m_p_path == nullptr)
    m_p_path = std::make_unique<Path>(std::move(path));
  else
    *m_p_path = std::move(path);
  m_path_nearest = -1;
  setModified(PATH);
}

bool Object::getFollowPath() const { return m_follow_path; }

void Object::setFollowPath(bool follow) {
  m_follow_path = follow;
  m_path_nearest = -1;
  if (m_p_path != nullptr) {
    int index = m_p_path->getIndex();
    if (index >= 0 && index < m_p_path->getNodeCount()) m_direction = unitToward(m_position, m_p_path->getCurrentNode());
  }
  setModified(FOLLOW_PATH);
  refreshMoving();
}

PathFind *Object::getPathFind() const { return m_p_path_find; }
void Object::setPathFind(PathFind *job) { m_p_path_find = job; }

int Object::registerInterest(std::string event_type) {
  if (static_cast<int>(m_event_names.size()) >= MAX_OBJ_EVENTS) {
    LogManager::getInstance().writeLog("Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
                                       MAX_OBJ_EVENTS, event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) == -1) return -1;
  m_event_names.push_back(std::move(event_type));
  setModified(EVENTS);
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  auto entry = std::find(m_event_names.begin(), m_event_names.end(), event_type);
  if (entry == m_event_names.end()) {
    LogManager::getInstance().writeLog("Object::unregisterInterest(): event '%s' not previously registered",
                                       event_type.c_str());
    return -1;
  }
  std::size_t at = static_cast<std::size_t>(entry - m_event_names.begin());
  if (managerFor(event_type).unregisterInterest(this, event_type) == -1) return -1;
  m_event_names.erase(m_event_names.begin() + static_cast<std::ptrdiff_t>(at));
  setModified(EVENTS);
  return 0;
}

int Object::getEventCount() const { return static_cast<int>(m_event_names.size()); }

std::string Object::getEventName(int i) const {
  return i >= 0 && i < getEventCount() ? m_event_names[static_cast<std::size_t>(i)] : "";
}

void Object::stepAlongPath() {
  if (!m_follow_path) return;
  while (m_p_path != nullptr && !m_p_path->isDone()) {
    Vector node = m_p_path->getCurrentNode();
    // Snap onto a node once it is within three quarters of a step.
    float to_node = distance(m_position, node);
    if (to_node > static_cast<double>(m_speed * 3) * 0.25) {
      if (!givesUpPath(to_node)) steerToward(node);
      return;
    }
    setPosition(node);
    m_p_path->next();
    m_path_nearest = -1;
    setModified(PATH);
  }
  m_direction = Vector(0, 0);
  setFollowPath(false);
}

void Object::steerToward(Vector node) {
  Vector to_node = node - m_position;
  // A full step would pass the node: it is shortened to end on the node.
  // Otherwise a follower turning beside a wall steps past the corner into the
  // wall, is stopped short of the node, and stays there.
  if (to_node.getMagnitude() < m_speed)
    to_node.scale(1.0f / m_speed);
  else
    to_node.normalize();
  m_direction = to_node;
  refreshMoving();
}

bool Object::givesUpPath(float distance_to_node) {
  // An object with no speed is paused by its game, not blocked.
  if (m_speed <= 0 || m_path_nearest < 0 || distance_to_node < m_path_nearest) {
    m_path_nearest = distance_to_node;
    m_path_idle_steps = 0;
    return false;
  }
  if (++m_path_idle_steps < PATH_STALL_STEPS) return false;
  // Its way is blocked for good (something stands on the path, or a slide
  // keeps it off): it stops and hears so, as from a search that failed.
  setFollowPath(false);
  m_direction = Vector(0, 0);
  refreshMoving();
  EventPath event;
  event.setPath(getPath());
  eventHandler(&event);
  return true;
}

void Object::applyAcceleration() {
  if (m_acceleration == Vector(0, 0)) return;
  Vector velocity = getVelocity() + m_acceleration;
  m_speed = velocity.getMagnitude();
  velocity.normalize();
  m_direction = velocity;
  setModified(SPEED);
  setModified(DIRECTION);
  refreshMoving();
}

}  // namespace vt
