#include "vantor/world/WorldManager.h"

#include <cmath>

#include "vantor/base/geometry.h"
#include "vantor/core/EventSource.h"
#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"
#include "vantor/world/EventCollision.h"
#include "vantor/world/EventOut.h"
#include "vantor/world/Object.h"
#include "vantor/world/ViewObject.h"

namespace vt {

WorldManager::WorldManager() : m_p_view_following(nullptr) { setType("WorldManager"); }

WorldManager::~WorldManager() {}

WorldManager &WorldManager::getInstance() {
  static WorldManager world_manager;
  return world_manager;
}

bool WorldManager::isValid(std::string event_type) {
  LogManager &log = LogManager::getInstance();
  if (event_type == KEYBOARD_EVENT || event_type == MSE_EVENT || event_type == STEP_EVENT) {
    log.writeLog("WorldManager::isValid(): WorldManager does not handle %s", event_type.c_str());
    return false;
  }
  if (event_type == OUT_EVENT || event_type == COLLISION_EVENT) {
    log.writeLog("WorldManager::isValid(): Event %s handled automatically.", event_type.c_str());
    return false;
  }
  return true;
}

int WorldManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("WorldManager::startup(): already started.");
    return 0;
  }
  m_deletions.clear();
  m_marked.clear();
  m_boundary = Box();
  m_scene_graph.setArea(m_boundary);
  m_view = Box();
  DisplayManager::getInstance().setViewCorner(m_view.getCorner());
  m_view_slack = Vector();
  m_p_view_following = nullptr;
  if (m_scene_graph.startUp() == -1) {
    log.writeLog("WorldManager::startUp(): Error! Unable to startup Scenegraph");
    return -1;
  }
  Manager::startUp();
  log.writeLog(5, "WorldManager::startUp(): successfully started.");
  return 0;
}

void WorldManager::shutDown() {
  Manager::shutDown();
  ObjectList all = getAllObjects(true);
  for (Object *object : all) delete object;
  // Marks left from an unfinished frame point at objects deleted above.
  m_deletions.clear();
  m_marked.clear();
  m_p_view_following = nullptr;
  m_scene_graph.shutDown();
  LogManager::getInstance().writeLog(5, "WorldManager::shutDown(): Successfully stopped.");
}

int WorldManager::insertObject(Object *object) {
  if (isStarted()) return m_scene_graph.insertObject(object);
  LogManager &log = LogManager::getInstance();
  log.writeLog(2, "WorldManager::insertObject(): Warning! Not adding Object %d", object->getId());
  log.writeLog(2, "                              because WorldManager not started.");
  return -1;
}

int WorldManager::removeObject(Object *object) { return m_scene_graph.removeObject(object); }

namespace {

// Made on first use: listeners register while statics are made.
std::vector<void (*)(Object *)> &departureListeners() {
  static std::vector<void (*)(Object *)> listeners;
  return listeners;
}

}  // namespace

void WorldManager::addDepartureListener(void (*listener)(Object *object)) { departureListeners().push_back(listener); }

void WorldManager::announceDeparture(Object *object) {
  for (auto listener : departureListeners()) listener(object);
}

int WorldManager::markForDelete(Object *object) {
  if (m_marked.count(object) != 0) return 0;
  if (m_deletions.insert(object) != 0) {
    LogManager::getInstance().writeLog("WorldManager::markForDelete(): Error! unable to add Object %p to deletions list",
                                       static_cast<void *>(object));
    return -1;
  }
  m_marked.insert(object);
  return 0;
}

int WorldManager::markForDelete(ObjectList list) {
  int result = 0;
  for (Object *object : list)
    if (markForDelete(object) != 0) result = -1;
  return result;
}

ObjectList WorldManager::getAllObjects(bool inactive_too) const {
  ObjectList all = m_scene_graph.activeObjects();
  if (inactive_too) return all + m_scene_graph.inactiveObjects();
  return all;
}

ObjectList WorldManager::objectsOfType(std::string type) const { return m_scene_graph.objectsOfType(type); }

ObjectList WorldManager::getCollisions(const Object *object, Vector where) const {
  // The grid gives what a walk over the solid list would, in its order,
  // looking only at the objects near where.
  return m_scene_graph.collisions(object, getWorldBox(object, where));
}

unsigned long WorldManager::getSolidsVersion() const { return m_scene_graph.getSolidsVersion(); }

int WorldManager::moveObject(Object *object, Vector where) {
  if (object->isSolid()) {
    ObjectList collisions = getCollisions(object, where);

    if (!collisions.isEmpty() && object->getSolidness() == HARD && object->getAvoidCollisions()) {
      Object *wall = nullptr;
      for (Object *other : collisions) {
        if (other->getSolidness() == HARD) {
          wall = other;
          break;
        }
      }
      if (wall != nullptr) {
        // Keep the part of the motion that runs along the surface hit.
        Vector normal = getNormal(object, wall);
        Vector direction = object->getDirection();
        Vector slide(direction.getX() * std::fabs(normal.getY()), direction.getY() * std::fabs(normal.getX()));
        if (std::fabs(static_cast<double>(normal.getX())) == 1.0 && std::fabs(static_cast<double>(normal.getY())) == 1.0)
          slide.setX(-slide.getX());
        slide.normalize();
        slide.scale(object->getSpeed());
        Vector slid_to = object->getPosition() + slide;

        ObjectList along = getCollisions(object, slid_to);
        for (Object *other : along) {
          if (other->getSolidness() == HARD) {
            LogManager::getInstance().writeLog(
                5, "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move.");
            return -1;
          }
        }
        collisions = along;
        where = slid_to;
      }
    }

    bool blocked = false;
    for (Object *other : collisions) {
      EventCollision collision(object, other, where);
      object->eventHandler(&collision);
      other->eventHandler(&collision);
      // Handlers may change solidness (a picked-up item turns SPECTRAL).
      if (object->getSolidness() == HARD && other->getSolidness() == HARD) blocked = true;
      if (object->getNoSoft() && other->getSolidness() == SOFT) blocked = true;
    }
    if (blocked) return -1;
  }

  Box before = getWorldBox(object);
  object->setPosition(where);
  Box after = getWorldBox(object);
  if (boxIntersectsBox(before, m_boundary) && !boxIntersectsBox(after, m_boundary)) {
    EventOut out;
    object->eventHandler(&out);
  }
  if (object == m_p_view_following) follow(object->getPosition());
  return 0;
}

void WorldManager::follow(Vector p) {
  float cx = m_view.getCorner().getX() + m_view.getHorizontal() * 0.5f;
  float cy = m_view.getCorner().getY() + m_view.getVertical() * 0.5f;
  float left = cx - (m_view_slack.getX() * m_view.getHorizontal()) * 0.5f;
  float right = (m_view_slack.getX() * m_view.getHorizontal()) * 0.5f + cx;
  float top = cy - (m_view_slack.getY() * m_view.getVertical()) * 0.5f;
  float bottom = (m_view_slack.getY() * m_view.getVertical()) * 0.5f + cy;
  if (left > p.getX())
    cx -= left - p.getX();
  else if (p.getX() > right)
    cx += p.getX() - right;
  if (top > p.getY())
    cy -= top - p.getY();
  else if (p.getY() > bottom)
    cy += p.getY() - bottom;
  setViewPosition(Vector(cx, cy));
}

void WorldManager::update() {
  // Only the objects that may move are walked (a velocity, an acceleration or
  // a path): for any other, a step of the walk finds nothing to do, and a
  // world of thousands of walls would be read object by object for nothing.
  // The walk keeps the order of the active objects as they are when it
  // begins; objects made or activated during it wait for the next frame, and
  // objects deactivated during it are still moved. Its storage is the
  // manager's own buffer (taken, so that an update started from a handler
  // gets one of its own), which keeps its size from frame to frame.
  std::vector<SceneGraph::Mover> buffer;
  buffer.swap(m_walk_buffer);
  {
    SceneGraph::MoverWalk walk(m_scene_graph, buffer);
    // What the walk reads of an object sits in its first cache line
    // (Object.h): asking for the lines of the objects a little ahead, and
    // then for their collision grid entries (read from those lines), hides
    // the wait for them when the world is larger than the processor's caches.
    const std::size_t AHEAD = 16;
    while (Object *object = walk.next()) {
      if (Object *later = walk.ahead(AHEAD)) __builtin_prefetch(later);
      if (Object *sooner = walk.ahead(AHEAD / 2)) m_scene_graph.prefetchForMove(sooner);
      Vector next = object->predictPosition();
      if (next != object->getPosition()) moveObject(object, next);
      object->stepAlongPath();
      object->applyAcceleration();
    }
  }
  buffer.swap(m_walk_buffer);

  // Walked live: destructors may mark more objects, which go in this walk too.
  for (Object *object : m_deletions) delete object;
  m_deletions.clear();
  // Clearing a set empties all its buckets: a step with nothing deleted
  // skips it.
  if (!m_marked.empty()) m_marked.clear();
}

void WorldManager::draw() {
  DisplayManager &display = DisplayManager::getInstance();
  // The thousands of questions asked during the walk get the answer of its start.
  display.holdDrawingUnseen(true);
  // Each layer is copied before its objects draw (a draw may change what is
  // visible) into the manager's own buffer, taken as the update takes its.
  std::vector<Object *> layer;
  layer.swap(m_draw_buffer);
  for (int altitude = 0; altitude <= MAX_ALTITUDE; altitude++) {
    const ObjectList &visible = m_scene_graph.visibleObjectsInPlace(altitude);
    layer.clear();
    for (Object *object : visible) layer.push_back(object);
    for (Object *object : layer) {
      // View objects are placed relative to the view, so their world box says
      // nothing about whether they show.
      if (boxIntersectsBox(getWorldBox(object), m_view) || dynamic_cast<ViewObject *>(object) != nullptr)
        object->draw();
    }
  }
  layer.swap(m_draw_buffer);
  display.holdDrawingUnseen(false);
}

void WorldManager::setSkipUnseenPixels(bool skip) { DisplayManager::getInstance().setSkipUnseenPixels(skip); }
bool WorldManager::getSkipUnseenPixels() const { return DisplayManager::getInstance().getSkipUnseenPixels(); }

Box WorldManager::getBoundary() const { return m_boundary; }
void WorldManager::setBoundary(Box boundary) {
  m_boundary = boundary;
  m_scene_graph.setArea(boundary);
}
Box WorldManager::getView() const { return m_view; }
void WorldManager::setView(Box view) {
  m_view = view;
  DisplayManager::getInstance().setViewCorner(m_view.getCorner());
}

void WorldManager::setViewPosition(Vector centre) {
  float x = centre.getX() - m_view.getHorizontal() * 0.5f;
  float y = centre.getY() - m_view.getVertical() * 0.5f;
  if (m_view.getHorizontal() + x > m_boundary.getHorizontal()) x = m_boundary.getHorizontal() - m_view.getHorizontal();
  if (x < 0) x = 0;
  if (m_view.getVertical() + y > m_boundary.getVertical()) y = m_boundary.getVertical() - m_view.getVertical();
  if (y < 0) y = 0;
  m_view.setCorner(Vector(x, y));
  DisplayManager::getInstance().setViewCorner(m_view.getCorner());
}

void WorldManager::setViewFollowing(Object *object) { m_p_view_following = object; }
Object *WorldManager::getViewFollowing() const { return m_p_view_following; }

void WorldManager::setViewSlack(Vector slack) {
  if (slack.getX() < 0 || slack.getX() > 1 || slack.getY() < 0 || slack.getY() > 1)
    LogManager::getInstance().writeLog("WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]");
  m_view_slack = slack;
}

Vector WorldManager::getViewSlack() const { return m_view_slack; }

SceneGraph &WorldManager::getSceneGraph() { return m_scene_graph; }

Box getWorldBox(const Object *object) { return getWorldBox(object, object->getPosition()); }

Box getWorldBox(const Object *object, Vector where) {
  Box box = object->getBox();
  box.setCorner(box.getCorner() + where);
  return box;
}

Vector getNormal(const Object *mover, const Object *other) {
  Vector velocity = mover->getVelocity();
  Vector free = mover->getPosition();
  Box target = getWorldBox(other);

  // Halve the step toward the other object seven times to find the last
  // position short of it.
  float t = 0.5f;
  float step = 1.0f;
  for (int k = 1; k <= 7; k++) {
    step *= 0.5f;
    Vector scaled = velocity;
    scaled.scale(t);
    Vector p = mover->getPosition() + scaled;
    if (boxIntersectsBox(getWorldBox(mover, p), target)) {
      t -= step;
    } else {
      free = p;
      t += step;
    }
  }
  Box at_rest = getWorldBox(mover, free);

  // Boxes of the other's size laid around it: the first one the mover touches
  // names the side.
  const float h = target.getHorizontal();
  const float v = target.getVertical();
  const struct {
    float dx, dy;
    Vector normal;
  } probes[] = {
      {0, -v, Vector(0, -1)}, {0, v, Vector(0, 1)},   {-h, 0, Vector(-1, 0)}, {h, 0, Vector(1, 0)},
      {-h, -v, Vector(-1, -1)}, {h, -v, Vector(1, -1)}, {-h, v, Vector(-1, 1)}, {h, v, Vector(1, 1)},
  };
  for (const auto &probe : probes) {
    Box side(target.getCorner() + Vector(probe.dx, probe.dy), h, v);
    if (boxIntersectsBox(side, at_rest)) return probe.normal;
  }
  LogManager::getInstance().writeLog("getNormal(): collision not detected. Returning (0,0).");
  return Vector(0, 0);
}

Vector viewToWorld(Vector view_pos) { return view_pos + WorldManager::getInstance().getView().getCorner(); }

Vector worldToView(Vector world_pos) { return world_pos - WorldManager::getInstance().getView().getCorner(); }


Manager &managerFor(const std::string &event_type) {
  if (Manager *source = eventSource(event_type)) return *source;
  return WorldManager::getInstance();
}

}  // namespace vt
