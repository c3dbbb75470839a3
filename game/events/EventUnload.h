#pragma once

#include <string>

#include "Event.h"
#include "Object.h"

const std::string UNLOAD_EVENT = "unload";

// Asks the game to forget a used-up object: its room record is updated and
// the object deleted.
class EventUnload : public vt::Event {
 public:
  explicit EventUnload(vt::Object *object);
  vt::Object *getObject() const;

 private:
  vt::Object *m_object;
};
