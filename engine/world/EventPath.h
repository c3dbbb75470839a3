#pragma once
/// \file
/// The path event, sent when a path search ends.

#include "Event.h"
#include "Path.h"

namespace vt {

/// The outcome of a path search, sent to the object that asked for it.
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
  /// The path found, from the object's cell to the goal; empty when none was found.
  Path getPath() const;

 private:
  int m_status;
  Path m_path;
};

}  // namespace vt
