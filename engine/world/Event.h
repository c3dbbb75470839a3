#pragma once

#include <string>

#include "EventTypes.h"

namespace vt {

// The base of every event: a value whose type string says what kind it is.
class Event {
 public:
  Event();
  virtual ~Event();

  void setType(std::string type);
  std::string getType() const;

 private:
  std::string m_event_type;
};

}  // namespace vt
