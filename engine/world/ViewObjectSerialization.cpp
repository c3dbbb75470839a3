// The attribute-string form of a view object: the object's items, then its own.
#include "vantor/core/AttributeReader.h"
#include "vantor/core/LogManager.h"
#include "vantor/core/serialization.h"
#include "vantor/world/ViewObject.h"

namespace vt {

std::string ViewObject::serialize(std::string attr) {
  LogManager::getInstance().writeLog(25, "ViewObject::serialize(): attr is '%s'", attr.c_str());
  std::string text = Object::serialize(attr);

  // Decides whether an attribute is written and, if so, lowers its flag in the same step. An
  // attribute that is not selected keeps its flag, so its change is still pending for a later
  // call.
  auto selects = [this, &attr](const char *name, ViewObjectAttribute attribute) {
    if (!serialSelects(attr, name, isModified(attribute))) return false;
    setModified(attribute, false);
    return true;
  };
  if (selects("VIEW_STRING,", VIEW_STRING)) text += "view_string:" + m_view_string + ",";
  if (selects("VALUE,", VALUE)) text += "view_value:" + serialInt(m_value) + ",";
  if (selects("BORDER,", BORDER)) text += "view_border:" + serialBool(m_border) + ",";
  if (selects("COLOR,", COLOR)) text += "view_color:" + serialInt(m_color) + ",";
  if (selects("LOCATION,", LOCATION)) text += "view_location:" + serialInt(m_location) + ",";
  if (selects("DRAW_VALUE,", DRAW_VALUE)) text += "view_draw_value:" + serialBool(m_draw_value) + ",";
  return text;
}

int ViewObject::deserialize(std::string str) {
  int result = Object::deserialize(str);
  AttributeReader in(str);
  in.logAs("ViewObject::deserialize(): ", 10);

  // Each item goes through its setter only when the reader yields a value, so absent ones leave
  // their fields alone. The setters raise the modified flags again wherever they normally do.
  if (std::optional<std::string> view_string = in.readText("view_string")) setViewString(*view_string);
  if (std::optional<int> value = in.readInt("view_value", "value")) setValue(*value);
  // Applied before the location, because setLocation() picks its row by m_border: TOP_LEFT is row
  // 1 with a border and row 0 without.
  if (std::optional<bool> border = in.readBool("view_border", "border")) setBorder(*border);
  if (std::optional<int> color = in.readInt("view_color", "color")) setColor(static_cast<Color>(*color));
  // A location of -1, held after a direct setPosition(), is logged and ignored by setLocation(),
  // leaving the position as it is.
  if (std::optional<int> location = in.readInt("view_location", "location"))
    setLocation(static_cast<ViewObjectLocation>(*location));
  if (std::optional<bool> draw_value = in.readBool("view_draw_value", "draw_value")) setDrawValue(*draw_value);
  return result;
}

}  // namespace vt
