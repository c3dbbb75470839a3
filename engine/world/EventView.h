#pragma once

#include <string>

#include "Event.h"

namespace vt {

// Updates the value of the view objects whose view string equals the tag:
// adds value when delta is true, replaces it otherwise.
class EventView : public Event {
 public:
  EventView();
  EventView(std::string tag, int value, bool delta);

  std::string getTag() const;
  void setTag(std::string tag);
  int getValue() const;
  void setValue(int value);
  bool getDelta() const;
  void setDelta(bool delta);

 private:
  std::string m_tag;
  int m_value;
  bool m_delta;
};

}  // namespace vt
