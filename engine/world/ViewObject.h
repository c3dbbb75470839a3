#pragma once

#include <string>

#include "Color.h"
#include "Object.h"

namespace vt {

// The standard places of a view object in the view.
enum ViewObjectLocation : int {
  UNDEFINED_LOCATION = -1,  // the position was set directly
  TOP_LEFT = 0,
  TOP_CENTER,
  TOP_RIGHT,
  CENTER_LEFT,
  CENTER_CENTER,
  CENTER_RIGHT,
  BOTTOM_LEFT,
  BOTTOM_CENTER,
  BOTTOM_RIGHT,
};

// Index of each of the view object's own modified flags.
enum ViewObjectAttribute : int {
  VIEW_STRING = 0,
  VALUE,
  BORDER,
  COLOR,
  LOCATION,
  DRAW_VALUE,
};
const int VIEW_OBJECT_ATTRIBUTE_COUNT = 6;

// A head-up display element: a label and a number, optionally framed, at a
// place fixed relative to the view. It never collides, sits on the top
// altitude, is drawn wherever its box lies, and takes its value from view
// events whose tag is its label.
class ViewObject : public Object {
 public:
  ViewObject();
  ~ViewObject() override;
  // The position is relative to the view's corner; setting it directly drops
  // the standard location.
  int setPosition(Vector view_pos) override;
  int eventHandler(const Event *event) override;
  int draw() override;
  std::string serialize(std::string attr) override;
  int deserialize(std::string str) override;
  bool isModified() const override;
  using Object::isModified;
  virtual bool isModified(ViewObjectAttribute attribute) const;

  std::string getViewString() const;
  void setViewString(std::string view_string);
  int getValue() const;
  void setValue(int value);
  Color getColor() const;
  void setColor(Color color);
  bool getDrawValue() const;
  void setDrawValue(bool draw_value = true);
  bool getBorder() const;
  // The border takes a row above and below, so a placed object moves.
  void setBorder(bool border = true);
  ViewObjectLocation getLocation() const;
  // Places the object by the view's current size; out-of-range values are
  // warned about and ignored.
  void setLocation(ViewObjectLocation location);

 protected:
  void setModified(ViewObjectAttribute attribute, bool modified = true);
  using Object::setModified;

 private:
  std::string m_view_string;
  int m_value;
  bool m_draw_value;
  bool m_border;
  Color m_color;
  ViewObjectLocation m_location;
  bool m_view_modified[VIEW_OBJECT_ATTRIBUTE_COUNT];
};

}  // namespace vt
