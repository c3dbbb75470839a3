#pragma once

#include <string>

#include "Event.h"

const std::string BUTTON_EVENT = "button";

// Button values carried to the doors.
const int BUTTON_RELEASED = 0;
const int BUTTON_PRESSED = 1;
const int BUTTON_LATCHED = 2;

// A floor button telling the doors of its id what happened to it.
class EventButton : public vt::Event {
 public:
  EventButton(int id, int value);
  int getId() const;
  int getValue() const;

 private:
  int m_id;
  int m_value;
};
