#pragma once
/// \file
/// ViewObject, the head-up display element.

#include <string>

#include "vantor/core/Color.h"
#include "vantor/world/Object.h"

namespace vt {

/// The standard places of a view object in the view.
enum ViewObjectLocation : int {
  UNDEFINED_LOCATION = -1,  ///< the position was set directly
  TOP_LEFT = 0,  ///< the first of nine places, left to right, then top to bottom
  TOP_CENTER,
  TOP_RIGHT,
  CENTER_LEFT,
  CENTER_CENTER,
  CENTER_RIGHT,
  BOTTOM_LEFT,
  BOTTOM_CENTER,
  BOTTOM_RIGHT,
};

/// Index of each of the view object's own modified flags.
enum ViewObjectAttribute : int {
  VIEW_STRING = 0,  ///< the label; each other value names the attribute it spells
  VALUE,
  BORDER,
  COLOR,
  LOCATION,
  DRAW_VALUE,
};
/// The number of ViewObjectAttribute values.
const int VIEW_OBJECT_ATTRIBUTE_COUNT = 6;

/// A head-up display element: a label and a number, optionally framed, at a
/// place fixed relative to the view. It never collides, sits on the top
/// altitude, is drawn wherever its box lies, and takes its value from view
/// events whose tag is its label.
class ViewObject : public Object {
 public:
  /// A SPECTRAL view object at TOP_CENTER on the top altitude, value 0, drawn
  /// with its value and a border, in WHITE, listening to VIEW_EVENT.
  /// Example: `auto *hud = new vt::ViewObject; hud->setViewString("Score"); hud->setLocation(vt::TOP_LEFT);`
  ViewObject();
  /// Object's destructor does the clean-up.
  ~ViewObject() override;
  /// The position is relative to the view's corner; setting it directly drops
  /// the standard location.
  int setPosition(Vector view_pos) override;
  /// Takes the value of a VIEW_EVENT whose tag is its view string (added or
  /// replacing) and returns 1; 0 for a view event with another tag. Other
  /// events go to Object::eventHandler().
  int eventHandler(const Event *event) override;
  /// Draws the view string and the value (and the border) at its place in the
  /// view; 0, or -1 when drawing fails.
  int draw() override;
  /// Object's items followed by the view object's own (view string, value,
  /// border, colour, location, draw value), selected as Object::serialize() does.
  std::string serialize(std::string attr) override;
  /// Applies Object's items and the view object's own; returns 0.
  int deserialize(std::string str) override;
  bool isModified() const override;
  using Object::isModified;
  /// Whether this view object attribute changed since it was last serialised.
  virtual bool isModified(ViewObjectAttribute attribute) const;

  /// The label drawn before the value; view events find the object by it.
  std::string getViewString() const;
  /// Sets the label drawn before the value.
  void setViewString(std::string view_string);
  /// The number shown.
  int getValue() const;
  /// Sets the number shown.
  void setValue(int value);
  /// The colour of the text.
  Color getColor() const;
  /// Sets the colour of the text.
  void setColor(Color color);
  /// Whether the value is drawn after the label.
  bool getDrawValue() const;
  /// Draws the value after the label, or the label alone.
  void setDrawValue(bool draw_value = true);
  /// Whether a frame is drawn around the text.
  bool getBorder() const;
  /// The border takes a row above and below, so a placed object moves.
  void setBorder(bool border = true);
  /// The standard place in the view, or UNDEFINED_LOCATION after setPosition().
  ViewObjectLocation getLocation() const;
  /// Places the object by the view's current size; out-of-range values are
  /// warned about and ignored.
  void setLocation(ViewObjectLocation location);

 protected:
  /// Marks a view object attribute as changed (or not) for the next serialize("").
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
