/*
 * Keeps a label and a number at a place in the view and draws them there, converting to world
 * coordinates on every draw() so that the element stays put on screen while the view moves. View
 * events tagged with the label feed setValue(). A new label, value, colour, border or place raises
 * a flag in m_view_modified, which isModified() reports and serialize() lowers. Placement runs
 * from setLocation() through setPosition(), which forgets the named place, so the name is stored
 * after that call.
 */
#include "vantor/world/ViewObject.h"

#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"
#include "vantor/world/EventView.h"
#include "vantor/world/WorldManager.h"

namespace vt {

ViewObject::ViewObject()
    : m_value(0), m_draw_value(true), m_border(true), m_color(WHITE), m_location(UNDEFINED_LOCATION) {
  setSolidness(SPECTRAL);
  setAltitude(MAX_ALTITUDE);
  setType("ViewObject");
  float h = WorldManager::getInstance().getView().getHorizontal();
  setPosition(Vector(h * 3 / 6, 1));
  // Must follow setPosition(), which resets the location to UNDEFINED_LOCATION. Row 1 is what
  // setLocation(TOP_CENTER) gives with a border, leaving row 0 for the frame's upper line.
  m_location = TOP_CENTER;
  for (bool &flag : m_view_modified) flag = true;
  registerInterest(VIEW_EVENT);
}

ViewObject::~ViewObject() {}

int ViewObject::setPosition(Vector view_pos) {
  // A call with the present position changes nothing: the named location stays and no flag is
  // raised.
  if (view_pos == getPosition()) return 0;
  m_location = UNDEFINED_LOCATION;
  Object::setPosition(view_pos);
  setModified(LOCATION);
  return 0;
}

int ViewObject::eventHandler(const Event *event) {
  if (event->getType() != VIEW_EVENT) return Object::eventHandler(event);
  const EventView *view_event = static_cast<const EventView *>(event);
  if (view_event->getTag() != m_view_string) return 0;
  // With m_value 10 and an event value of 5, a delta event gives 15 and any other gives 5.
  setValue(view_event->getDelta() ? m_value + view_event->getValue() : view_event->getValue());
  return 1;
}

int ViewObject::draw() {
  DisplayManager &display = DisplayManager::getInstance();
  // With no picture shown each of the strings and bars below would be refused
  // (-1 apiece); the answer is known without building them.
  if (drawingUnseen()) return m_border ? -5 : -1;
  std::string text;
  if (m_border && m_draw_value)
    text = " " + m_view_string + " " + std::to_string(m_value) + " ";
  else if (m_border)
    text = " " + m_view_string + " ";
  else if (m_draw_value)
    text = m_view_string + " " + std::to_string(m_value);
  else
    text = m_view_string;

  Vector p = viewToWorld(getPosition());
  // Results are added up over one text, two dash lines and two bars, so five refusals of -1 make
  // the -5 returned early above.
  int result = display.drawString(p, text, CENTER_JUSTIFIED, m_color);
  if (m_border) {
    int n = static_cast<int>(text.size());
    std::string dashes(text.size(), '-');
    result += display.drawString(Vector(p.getX(), p.getY() - 1), dashes, CENTER_JUSTIFIED, m_color);
    result += display.drawString(Vector(p.getX(), p.getY() + 1), dashes, CENTER_JUSTIFIED, m_color);
    // The bars stand just outside the text: for " Score 0 ", n is 9, n / 2 is 4, and they land at
    // x - 5 and x + 5 with nine columns between.
    float left = p.getX() - static_cast<float>(n / 2) - 1;
    result += display.drawCh(Vector(left, p.getY()), '|', m_color);
    result += display.drawCh(Vector(left + static_cast<float>(n) + 1, p.getY()), '|', m_color);
  }
  return result;
}

bool ViewObject::isModified() const {
  LogManager &log = LogManager::getInstance();
  // Stops at the first raised flag, so the log shows the attributes only up to that one; the base
  // object's flags are asked last.
  for (int i = 0; i < VIEW_OBJECT_ATTRIBUTE_COUNT; i++) {
    log.writeLog(10, "ViewObject::isModified(): %d is %s", i, m_view_modified[i] ? "true" : "false");
    if (m_view_modified[i]) return true;
  }
  return Object::isModified();
}

bool ViewObject::isModified(ViewObjectAttribute attribute) const {
  if (attribute < 0 || attribute >= VIEW_OBJECT_ATTRIBUTE_COUNT) return false;
  return m_view_modified[attribute];
}

void ViewObject::setModified(ViewObjectAttribute attribute, bool modified) {
  if (attribute >= 0 && attribute < VIEW_OBJECT_ATTRIBUTE_COUNT) m_view_modified[attribute] = modified;
}

std::string ViewObject::getViewString() const { return m_view_string; }

void ViewObject::setViewString(std::string view_string) {
  if (view_string == m_view_string) return;
  m_view_string = view_string;
  setModified(VIEW_STRING);
}

int ViewObject::getValue() const { return m_value; }

void ViewObject::setValue(int value) {
  if (value == m_value) return;
  m_value = value;
  setModified(VALUE);
}

Color ViewObject::getColor() const { return m_color; }

void ViewObject::setColor(Color color) {
  if (color == m_color) return;
  m_color = color;
  setModified(COLOR);
}

bool ViewObject::getDrawValue() const { return m_draw_value; }
void ViewObject::setDrawValue(bool draw_value) { m_draw_value = draw_value; }
bool ViewObject::getBorder() const { return m_border; }

void ViewObject::setBorder(bool border) {
  if (border == m_border) return;
  m_border = border;
  setModified(BORDER);
  // The rows depend on m_border, so a named place is worked out again with the new value; a
  // directly set position has no name and stays where it is.
  if (m_location != UNDEFINED_LOCATION) setLocation(m_location);
}

ViewObjectLocation ViewObject::getLocation() const { return m_location; }

void ViewObject::setLocation(ViewObjectLocation location) {
  Box view = WorldManager::getInstance().getView();
  const float h = view.getHorizontal();
  const float v = view.getVertical();
  const float left = h / 6, centre = h * 3 / 6, right = h * 5 / 6;
  const float top = m_border ? 1 : 0;
  // In an 80 by 24 view the columns are about 13.3, 40 and 66.7. With a border the rows are 1, 12
  // and 22, so the lowest frame line falls on row 23, the last; without one they are 0, 11 and 23.
  const float middle = m_border ? v * 0.5f : v * 0.5f - 1;
  const float bottom = m_border ? v - 2 : v - 1;
  Vector p;
  switch (location) {
    case TOP_LEFT: p = Vector(left, top); break;
    case TOP_CENTER: p = Vector(centre, top); break;
    case TOP_RIGHT: p = Vector(right, top); break;
    case CENTER_LEFT: p = Vector(left, middle); break;
    case CENTER_CENTER: p = Vector(h * 0.5f, middle); break;
    case CENTER_RIGHT: p = Vector(right, middle); break;
    case BOTTOM_LEFT: p = Vector(left, bottom); break;
    case BOTTOM_CENTER: p = Vector(centre, bottom); break;
    case BOTTOM_RIGHT: p = Vector(right, bottom); break;
    default:
      LogManager::getInstance().writeLog("ViewObject::setLocation(): Warning! Location out of range (%d). Ignored.",
                                         static_cast<int>(location));
      return;
  }
  setPosition(p);
  // Stored last because setPosition() clears it. The flag is raised here too, since setPosition()
  // returns early when the new place has the same coordinates.
  m_location = location;
  setModified(LOCATION);
}

}  // namespace vt
