#pragma once

#include <string>

#include "Event.h"

namespace vt {

// Most event types one object may listen to.
const int MAX_OBJ_EVENTS = 100;

// The base of every game object (a first cut: identity, activity and event
// interest). Objects file themselves into the world when constructed.
class Object {
 public:
  Object();
  virtual ~Object();
  virtual int eventHandler(const Event *event);

  int getId() const;
  std::string getType() const;
  void setType(std::string type);
  bool isActive() const;
  int setActive(bool active = true);

  int registerInterest(std::string event_type);
  int unregisterInterest(std::string event_type);

 private:
  int m_id;
  std::string m_type;
  bool m_is_active;
  int m_event_count;
  std::string m_event_name[MAX_OBJ_EVENTS];
};

}  // namespace vt
