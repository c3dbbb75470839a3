#pragma once
/// \file
/// The path manager, which runs path searches in the time left in each frame.

#include <vector>

#include "vantor/base/Vector.h"
#include "vantor/core/Manager.h"

namespace vt {

class Object;
class PathFind;

/// Runs the registered path searches within the time the game loop has left
/// in each frame, one node per job in turn, and tells each job's object when
/// its search has ended (a "vt-path" event handed straight to the object).
class PathManager : public Manager {
 public:
  /// The one path manager, created on first use.
  static PathManager &getInstance();
  /// Takes its minimum cycle time, a tenth of the frame time but at least
  /// 1 ms, from the game manager.
  int startUp() override;
  /// Leaves the jobs alone: each is deleted when its object is done with it.
  void shutDown() override;

  /// Steps the jobs for time_left milliseconds, but never less than the
  /// minimum cycle time.
  void cycle(int time_left);
  /// Steps the jobs for a fixed number of passes (each pass steps every job
  /// once), whatever the time: the same work every run, for recorded and
  /// replayed runs.
  void cyclePasses(int passes);
  /// Registers a job and makes it its object's pending search, releasing the
  /// one the object had. 0, or -1 when the job is null, has no object or is
  /// already registered.
  int addJob(PathFind *job);
  /// 0 when the job was registered and is now removed; -1 otherwise.
  int removeJob(PathFind *job);
  /// Ends a search for good: removes it when registered, clears it from its
  /// object when it is the object's pending search, and deletes it. The one
  /// place a search is deleted: one that ended (before its object hears the
  /// outcome), one replaced by a new search, and the search of an object
  /// being deleted. Nothing for null.
  void deleteJob(PathFind *job);
  /// Clears target from every search aimed at it, for an object that is
  /// being deleted; those searches go on toward the target's cell.
  void forgetTarget(const Object *target);
  /// The number of searches under way.
  int getJobCount() const;
  /// The least time given to the searches each frame, in milliseconds.
  int getMinimumCycleTime() const;
  /// Lets go of what searches hold of an object being deleted: its own
  /// search is removed and deleted, and searches aimed at it forget it.
  /// Every deleted object passes through here (the world's departure
  /// listener); a search, once it exists, is the path manager's.
  static void objectDeparting(Object *object);

  /// The one-line way to send an object somewhere: starts a search from the
  /// object's cell to the cell of goal, or until the object touches target.
  /// When it ends, the object's default "vt-path" handling follows the path
  /// found at the object's own speed. 0, or -1 when no search could be made.
  int findPath(Object *object, Vector goal);
  /// Starts a search from the object's cell until it touches target (where
  /// target stands now); 0, or -1 when no search could be made.
  /// Example: `vt::PathManager::getInstance().findPath(monster, hero);`
  int findPath(Object *object, Object *target);

 private:
  PathManager();
  int startSearch(Object *object, Vector goal, Object *target);
  void stepJob(PathFind *job);

  std::vector<PathFind *> m_jobs;
  int m_minimum_cycle_time;
};

}  // namespace vt
