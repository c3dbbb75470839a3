#include "vantor/pathfind/PathManager.h"

#include <algorithm>
#include <cmath>

#include "vantor/base/Clock.h"
#include "vantor/core/Config.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogManager.h"
#include "vantor/pathfind/PathFind.h"
#include "vantor/world/EventPath.h"
#include "vantor/world/Object.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

// The loop's frame time; the configured one in a program without a loop.
int frameTime() {
  const GameLoop *loop = gameLoop();
  return loop != nullptr ? loop->getFrameTime() : Config::getInstance().getFrameTime();
}

}  // namespace

namespace {

// An object at a whole-numbered position stands in the cell of that column
// and row; anything between goes to the nearer one.
int cellOf(float coordinate) { return static_cast<int>(std::floor(coordinate + 0.5f)); }

int elapsedMilliseconds(const Clock &clock) { return clock.split() / 1000; }

}  // namespace

PathManager::PathManager() : m_jobs(), m_minimum_cycle_time(0) { setType("PathManager"); }

void PathManager::objectDeparting(Object *object) {
  PathManager &path_manager = getInstance();
  path_manager.deleteJob(object->getPathFind());
  // Searches aimed at this object would read it after it has gone.
  path_manager.forgetTarget(object);
}

PathManager &PathManager::getInstance() {
  static PathManager path_manager;
  return path_manager;
}

int PathManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("PathManager::startup(): already started.");
    return 0;
  }
  // At least a millisecond: with a frame time of 0 (no sleeping) or a frame
  // too busy to leave time, searches must still go on.
  m_minimum_cycle_time = std::max(1, frameTime() / 10);
  Manager::startUp();
  log.writeLog(5, "PathManager::startUp(): successfully started.");
  return 0;
}

void PathManager::shutDown() {
  Manager::shutDown();
  LogManager::getInstance().writeLog(5, "PathManager::shutDown(): successfully stopped.");
}

// One step of the job. A job that has ended is taken off the list and
// deleted; then its object hears the outcome (and may start a new search).
void PathManager::stepJob(PathFind *job) {
  int status = job->cycleOnce();
  if (status != PathFind::EXHAUSTED && status != PathFind::ARRIVED) return;
  Object *object = job->getObject();
  EventPath event;
  event.setStatus(status);
  event.setPath(job->getPath());
  deleteJob(job);
  object->eventHandler(&event);
}

void PathManager::cycle(int time_left) {
  int budget = std::max(m_minimum_cycle_time, time_left);
  Clock clock;
  while (!m_jobs.empty()) {
    if (elapsedMilliseconds(clock) >= budget) break;
    for (std::size_t position = 0; position < m_jobs.size(); position++) {
      stepJob(m_jobs[position]);
      if (elapsedMilliseconds(clock) > budget) break;
    }
  }
  if (elapsedMilliseconds(clock) > budget)
    LogManager::getInstance().writeLog(5, "PathManager::cycle(): cycle time %d exceeded.", budget);
}

void PathManager::cyclePasses(int passes) {
  for (int pass = 0; pass < passes && !m_jobs.empty(); pass++)
    for (std::size_t position = 0; position < m_jobs.size(); position++) stepJob(m_jobs[position]);
}

int PathManager::addJob(PathFind *job) {
  if (job == nullptr || job->getObject() == nullptr) return -1;
  if (std::find(m_jobs.begin(), m_jobs.end(), job) != m_jobs.end()) return -1;
  Object *object = job->getObject();
  PathFind *previous = object->getPathFind();
  if (previous != nullptr && previous != job) deleteJob(previous);
  object->setPathFind(job);
  m_jobs.push_back(job);
  return 0;
}

int PathManager::removeJob(PathFind *job) {
  if (job == nullptr) return -1;
  auto first_kept = std::remove(m_jobs.begin(), m_jobs.end(), job);
  if (first_kept == m_jobs.end()) return -1;
  m_jobs.erase(first_kept, m_jobs.end());
  return 0;
}

void PathManager::deleteJob(PathFind *job) {
  if (job == nullptr) return;
  removeJob(job);
  Object *object = job->getObject();
  if (object != nullptr && object->getPathFind() == job) object->setPathFind(nullptr);
  delete job;
}

void PathManager::forgetTarget(const Object *target) {
  for (PathFind *job : m_jobs)
    if (job->getTarget() == target) job->forgetTarget();
}

int PathManager::getJobCount() const { return static_cast<int>(m_jobs.size()); }
int PathManager::getMinimumCycleTime() const { return m_minimum_cycle_time; }

int PathManager::findPath(Object *object, Vector goal) { return startSearch(object, goal, nullptr); }

int PathManager::findPath(Object *object, Object *target) {
  if (target == nullptr) {
    LogManager::getInstance().writeLog("PathManager::findPath(): Error! No target given.");
    return -1;
  }
  return startSearch(object, target->getPosition(), target);
}

int PathManager::startSearch(Object *object, Vector goal, Object *target) {
  LogManager &log = LogManager::getInstance();
  if (object == nullptr) {
    log.writeLog("PathManager::findPath(): Error! No object given.");
    return -1;
  }
  Vector from = object->getPosition();
  Box boundary = WorldManager::getInstance().getBoundary();
  int width = static_cast<int>(boundary.getHorizontal());
  int height = static_cast<int>(boundary.getVertical());
  int start_x = cellOf(from.getX()), start_y = cellOf(from.getY());
  int goal_x = cellOf(goal.getX()), goal_y = cellOf(goal.getY());
  auto inside = [width, height](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; };
  if (!inside(start_x, start_y) || !inside(goal_x, goal_y)) {
    log.writeLog("PathManager::findPath(): Error! From (%d,%d) to (%d,%d) is not inside the world (%d x %d).", start_x,
                 start_y, goal_x, goal_y, width, height);
    return -1;
  }
  return addJob(new PathFind(object, start_x, start_y, goal_x, goal_y, target));
}

}  // namespace vt
