#pragma once

#include <string>

#include "Event.h"
#include "Object.h"

const std::string DETECT_EVENT = "detect";

// The hero announcing where it is, every step, to monsters and turrets.
class EventDetect : public vt::Event {
 public:
  explicit EventDetect(vt::Object *detected);
  vt::Object *getObject() const;

 private:
  vt::Object *m_object;
};
