// The attribute-string form of a view object: the object's items, then its own.
#include <cstdlib>

#include "LogManager.h"
#include "ViewObject.h"
#include "match.h"
#include "serialization.h"

namespace vt {

std::string ViewObject::serialize(std::string attr) {
  LogManager::getInstance().writeLog(25, "ViewObject::serialize(): attr is '%s'", attr.c_str());
  std::string text = Object::serialize(attr);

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
  // The object's reading left this text parsed; an empty one has no items.
  auto value_of = [&str](const char *key) { return str.empty() ? std::string() : match("", key); };
  LogManager &log = LogManager::getInstance();
  std::string value;

  if (!(value = value_of("view_string")).empty()) {
    log.writeLog(10, "ViewObject::deserialize(): view_string is %s", value.c_str());
    setViewString(value);
  }
  if (!(value = value_of("view_value")).empty()) {
    int number = atoi(value.c_str());
    log.writeLog(10, "ViewObject::deserialize(): value is %d", number);
    setValue(number);
  }
  if (!(value = value_of("view_border")).empty()) {
    log.writeLog(10, "ViewObject::deserialize(): border is %s", value.c_str());
    setBorder(value == "true");
  }
  if (!(value = value_of("view_color")).empty()) {
    int color = atoi(value.c_str());
    log.writeLog(10, "ViewObject::deserialize(): color is %d", color);
    setColor(static_cast<Color>(color));
  }
  if (!(value = value_of("view_location")).empty()) {
    int location = atoi(value.c_str());
    log.writeLog(10, "ViewObject::deserialize(): location is %d", location);
    setLocation(static_cast<ViewObjectLocation>(location));
  }
  if (!(value = value_of("view_draw_value")).empty()) {
    log.writeLog(10, "ViewObject::deserialize(): draw_value is %s", value.c_str());
    setDrawValue(value == "true");
  }
  return result;
}

}  // namespace vt
