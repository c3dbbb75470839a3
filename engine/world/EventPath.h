#pragma once

#include "Event.h"
#include "Path.h"

namespace vt {

// The outcome of a path search, sent to the object that asked for it.
class EventPath : public Event {
 public:
  // Status value of a search that found a path.
  static const int FOUND = 2;

  EventPath();

  void setStatus(int status);
  int getStatus() const;
  void setPath(Path path);
  Path getPath() const;

 private:
  int m_status;
  Path m_path;
};

}  // namespace vt
