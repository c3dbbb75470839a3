#pragma once

#include <string>

#include "Event.h"
#include "ObjectList.h"

namespace vt {

class Object;

// Most event types one manager can carry.
const int MAX_EVENTS = 100;

// The base of every engine singleton: a type name, a started flag and the
// table of objects interested in each event type the manager raises.
class Manager {
 public:
  Manager();
  virtual bool isValid(std::string event_type);
  virtual ~Manager();
  virtual int startUp();
  virtual void shutDown();

  std::string getType() const;
  void setType(std::string type);
  bool isStarted() const;

  int registerInterest(Object *object, std::string event_type);
  int unregisterInterest(Object *object, std::string event_type);
  // Hands the event to every active object registered for its type; returns
  // how many handlers were called.
  int onEvent(const Event *event);

 private:
  Manager(const Manager &) = delete;
  Manager &operator=(const Manager &) = delete;

  std::string m_type;
  int m_event_count;
  std::string m_event_name[MAX_EVENTS];
  ObjectList m_obj_list[MAX_EVENTS];
  bool m_is_started;
};

}  // namespace vt
