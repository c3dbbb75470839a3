#pragma once
/// \file
/// The view event, which updates head-up display values.

#include <string>

#include "vantor/base/Event.h"

namespace vt {

/// Updates the value of the view objects whose view string equals the tag:
/// adds value when delta is true, replaces it otherwise.
class EventView : public Event {
 public:
  /// A view event with an empty tag, value 0 and no delta.
  EventView();
  /// An event for the view objects labelled tag: add value when delta is
  /// true, replace their value otherwise.
  /// Example: `vt::EventView e("Points", 10, true); vt::WorldManager::getInstance().onEvent(&e);`
  EventView(std::string tag, int value, bool delta);

  /// The view string of the view objects to update.
  std::string getTag() const;
  /// Sets the view string of the view objects to update.
  void setTag(std::string tag);
  /// The amount added or the new value.
  int getValue() const;
  /// Sets the amount added or the new value.
  void setValue(int value);
  /// True when value is added, false when it replaces.
  bool getDelta() const;
  /// Chooses between adding (true) and replacing (false).
  void setDelta(bool delta);

 private:
  std::string m_tag;
  int m_value;
  bool m_delta;
};

}  // namespace vt
