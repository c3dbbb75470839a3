#pragma once
/// \file
/// The path event, sent when a path search ends.

#include "vantor/base/Event.h"
#include "vantor/base/Path.h"

namespace vt {

/// The outcome of a path search, sent to the object that asked for it; also
/// sent, with status 0, to an object that gives up following its path
/// because something blocks the way (Object::stepAlongPath()).
class EventPath : public Event {
 public:
  /// Status value of a search that found a path.
  static const int FOUND = 2;

  /// A path event with status 0 (no path) and an empty path.
  EventPath();

  /// Sets the outcome: FOUND, or 0 when the search ended without a path.
  void setStatus(int status);
  /// FOUND when a path was found, 0 otherwise.
  int getStatus() const;
  /// Sets the path found.
  void setPath(Path path);
  /// The path found, from the object's cell to the goal; empty when none was
  /// found; the path given up, at the node not reached, for a blocked follower.
  Path getPath() const;

 private:
  int m_status;
  Path m_path;
};

}  // namespace vt
