#pragma once
/// \file
/// The base class of the engine's managers, with event interest and dispatch.

#include <string>

#include "vantor/base/Event.h"
#include "vantor/core/ObjectList.h"

namespace vt {

class Object;

/// Most event types one manager can carry.
const int MAX_EVENTS = 100;

/// The base of every engine singleton: a type name, a started flag and the
/// table of objects interested in each event type the manager raises.
class Manager {
 public:
  /// Starts stopped, with the type "Manager" and no interests.
  Manager();
  /// Whether objects may register with this manager for event_type. The base
  /// manager accepts none; each manager accepts the types it raises.
  virtual bool isValid(std::string event_type);
  /// Marks the manager stopped; call shutDown() to stop it properly.
  virtual ~Manager();
  /// Marks the manager started; 0 on success, -1 on failure (derived managers
  /// do their own start-up work first). Started managers can be stopped and
  /// started again.
  virtual int startUp();
  /// Marks the manager stopped. Interests stay registered.
  virtual void shutDown();

  /// The manager's class name, such as "WorldManager".
  std::string getType() const;
  /// Sets the name getType() reports; derived managers set their class name.
  void setType(std::string type);
  /// True between a successful startUp() and shutDown().
  bool isStarted() const;

  /// Makes object receive the events of event_type that this manager
  /// raises. 0 on success; -1 when the type is not valid for this manager or
  /// MAX_EVENTS types are already in use. Usually called through
  /// Object::registerInterest().
  int registerInterest(Object *object, std::string event_type);
  /// Stops object receiving event_type; 0 on success, -1 when it was not
  /// registered for it.
  int unregisterInterest(Object *object, std::string event_type);
  /// Hands the event to every active object registered for its type; returns
  /// how many handlers were called (0 when nobody listens).
  /// Example: `vt::EventView e("Score", 10, true); WorldManager::getInstance().onEvent(&e);`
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
