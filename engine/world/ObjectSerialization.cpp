// The attribute-string form of an object (see serialization.h): serialize()
// writes the chosen or the modified attributes, deserialize() applies the
// items of a text through the object's own setters.
#include <cstdlib>

#include "LogManager.h"
#include "Object.h"
#include "match.h"
#include "serialization.h"

namespace vt {

std::string Object::serialize(std::string attr) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(20, "Object::serialize(): attr is '%s'", attr.c_str());
  if (!attr.empty() && attr != "ALL" && attr.back() != ',')
    log.writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','", attr.c_str());

  // Whether the attribute is written; a written attribute is no longer modified.
  auto selects = [this, &attr](const char *name, ObjectAttribute attribute) {
    if (!serialSelects(attr, name, isModified(attribute))) return false;
    setModified(attribute, false);
    return true;
  };
  auto item = [](const char *key, const std::string &value) { return std::string(key) + ":" + value + ","; };

  std::string text;
  if (selects("ID,", ID)) text += item("id", serialInt(m_id));
  if (selects("ACTIVE,", ACTIVE)) text += item("is_active", serialBool(m_is_active));
  if (selects("VISIBLE,", VISIBLE)) text += item("is_visible", serialBool(m_is_visible));
  if (selects("EVENTS,", EVENTS)) {
    text += item("event_count", serialInt(m_event_count));
    for (int i = 0; i < m_event_count; i++)
      text += "event_name[" + serialInt(i) + "]:" + m_event_name[i] + ",";
  }
  if (selects("BOX,", BOX)) {
    text += item("box-corner-x", serialFloat(m_box.getCorner().getX()));
    text += item("box-corner-y", serialFloat(m_box.getCorner().getY()));
    text += item("box-horizontal", serialFloat(m_box.getHorizontal()));
    text += item("box-vertical", serialFloat(m_box.getVertical()));
  }
  if (selects("POSITION,", POSITION)) {
    text += item("pos-x", serialFloat(m_position.getX()));
    text += item("pos-y", serialFloat(m_position.getY()));
  }
  if (selects("TYPE,", TYPE)) text += item("type", m_type);
  // The animation writes its items only while it is itself modified.
  if (selects("ANIMATION,", ANIMATION)) text += m_animation.serialize("");
  if (selects("ALTITUDE,", ALTITUDE)) text += item("altitude", serialInt(m_altitude));
  if (selects("SOLIDNESS,", SOLIDNESS)) text += item("solidness", serialInt(m_solidness));
  if (selects("NO_SOFT,", NO_SOFT)) text += item("no_soft", serialBool(m_no_soft));
  if (selects("DIRECTION,", DIRECTION)) {
    text += item("x_direction", serialFloat(m_direction.getX()));
    text += item("y_direction", serialFloat(m_direction.getY()));
  }
  if (selects("SPEED,", SPEED)) text += item("speed", serialFloat(m_speed));
  if (selects("ACCELERATION,", ACCELERATION)) {
    text += item("x_acceleration", serialFloat(m_acceleration.getX()));
    text += item("y_acceleration", serialFloat(m_acceleration.getY()));
  }
  if (selects("SHAPE,", SHAPE)) {
    text += item("shape", serialInt(m_shape.getType()));
    text += item("size", serialFloat(m_shape.getSize()));
    text += item("color", serialInt(m_shape.getColor()));
    text += item("opacity", serialInt(m_shape.getOpacity()));
  }
  if (selects("FOLLOW_PATH,", FOLLOW_PATH)) text += item("follow_path", serialBool(m_follow_path));
  if (selects("PATH,", PATH)) {
    text += item("path", pathToText(m_path));
    text += item("path_index", serialInt(m_path.getIndex()));
  }
  if (selects("AVOID_COLLISIONS,", AVOID_COLLISIONS)) text += item("avoid_collisions", serialBool(m_avoid_collisions));
  return text;
}

int Object::deserialize(std::string str) {
  LogManager &log = LogManager::getInstance();
  // An empty text has no items: it must not be read as the text that the
  // matcher parsed last.
  if (!str.empty()) match(str, "");
  auto value_of = [&str](const char *key) { return str.empty() ? std::string() : match("", key); };
  std::string value;

  if (!(value = value_of("id")).empty()) {
    int id = atoi(value.c_str());
    log.writeLog(20, "Object::deserialize(): id is %d", id);
    if (id != m_id) {
      // Ids stay unique: later objects are numbered after this one.
      if (id >= s_next_id) s_next_id = id + 1;
      m_id = id;
      setModified(ID);
    }
  }
  if (!(value = value_of("is_active")).empty()) {
    log.writeLog(20, "Object::deserialize(): is_active is %s", value.c_str());
    bool active = value == "true";
    if (active != isActive()) setActive(active);
  }
  if (!(value = value_of("is_visible")).empty()) {
    log.writeLog(20, "Object::deserialize(): is_visible is %s", value.c_str());
    bool visible = value == "true";
    if (visible != isVisible()) setVisible(visible);
  }
  if (!(value = value_of("event_count")).empty()) {
    for (int i = m_event_count - 1; i >= 0; i--) {
      std::string name = m_event_name[i];
      unregisterInterest(name);
    }
    int count = atoi(value.c_str());
    log.writeLog(20, "Object::deserialize(): event_count is %d", count);
    // More than an object can hold could only fail, one lookup at a time.
    if (count > MAX_OBJ_EVENTS) count = MAX_OBJ_EVENTS;
    for (int i = 0; i < count; i++) {
      std::string key = "event_name[" + serialInt(i) + "]";
      std::string name = value_of(key.c_str());
      if (name.empty()) continue;
      log.writeLog(20, "Object::deserialize(): event_name[%d] is '%s'", i, name.c_str());
      registerInterest(name);
    }
  }

  std::string corner_x = value_of("box-corner-x"), corner_y = value_of("box-corner-y");
  std::string horizontal = value_of("box-horizontal"), vertical = value_of("box-vertical");
  int box_values[4] = {atoi(corner_x.c_str()), atoi(corner_y.c_str()), atoi(horizontal.c_str()),
                       atoi(vertical.c_str())};
  if (!corner_x.empty()) log.writeLog(20, "Object::deserialize(): box-corner-x is %d", box_values[0]);
  if (!corner_y.empty()) log.writeLog(20, "Object::deserialize(): box-corner-y is %d", box_values[1]);
  if (!horizontal.empty()) log.writeLog(20, "Object::deserialize(): box-horizontal is %d", box_values[2]);
  if (!vertical.empty()) log.writeLog(20, "Object::deserialize(): box-vertical is %d", box_values[3]);
  if (!corner_x.empty() && !corner_y.empty() && !horizontal.empty() && !vertical.empty())
    setBox(Box(Vector(static_cast<float>(box_values[0]), static_cast<float>(box_values[1])),
               static_cast<float>(box_values[2]), static_cast<float>(box_values[3])));
  else
    log.writeLog(20, "Object::deserialize(): box not complete, so ignoring.");

  std::string pos_x = value_of("pos-x"), pos_y = value_of("pos-y");
  float x = static_cast<float>(atof(pos_x.c_str())), y = static_cast<float>(atof(pos_y.c_str()));
  if (!pos_x.empty()) log.writeLog(20, "Object::deserialize(): pos-x is %.2f", static_cast<double>(x));
  if (!pos_y.empty()) log.writeLog(20, "Object::deserialize(): pos-y is %.2f", static_cast<double>(y));
  if (!pos_x.empty() && !pos_y.empty())
    setPosition(Vector(x, y));
  else
    log.writeLog(20, "Object::deserialize(): position not complete, so ignoring.");

  if (!(value = value_of("type")).empty()) {
    log.writeLog(20, "Object::deserialize(): type is %s", value.c_str());
    setType(value);
  }
  m_animation.deserialize(str);
  if (!(value = value_of("altitude")).empty()) {
    int altitude = atoi(value.c_str());
    log.writeLog(20, "Object::deserialize(): altitude is %d", altitude);
    setAltitude(altitude);
  }
  if (!(value = value_of("solidness")).empty()) {
    int solidness = atoi(value.c_str());
    log.writeLog(20, "Object::deserialize(): solidness is %d", solidness);
    setSolidness(static_cast<Solidness>(solidness));
  }
  if (!(value = value_of("no_soft")).empty()) {
    log.writeLog(20, "Object::deserialize(): no_soft is %s", value.c_str());
    setNoSoft(value == "true");
  }
  if (!(value = value_of("x_direction")).empty()) {
    float x_direction = static_cast<float>(atof(value.c_str()));
    log.writeLog(20, "Object::deserialize(): x_direction is %.2f", static_cast<double>(x_direction));
    m_direction.setX(x_direction);
  }
  if (!(value = value_of("y_direction")).empty()) {
    float y_direction = static_cast<float>(atof(value.c_str()));
    log.writeLog(20, "Object::deserialize(): y_direction is %.2f", static_cast<double>(y_direction));
    setVelocity(Vector(m_direction.getX(), y_direction));
  }
  if (!(value = value_of("speed")).empty()) {
    float speed = static_cast<float>(atof(value.c_str()));
    log.writeLog(20, "Object::deserialize(): speed is %.2f", static_cast<double>(speed));
    setSpeed(speed);
  }
  if (!(value = value_of("x_acceleration")).empty()) {
    float x_acceleration = static_cast<float>(atof(value.c_str()));
    log.writeLog(20, "Object::deserialize(): x_acceleration is %.2f", static_cast<double>(x_acceleration));
    setAcceleration(Vector(x_acceleration, m_acceleration.getY()));
  }
  if (!(value = value_of("y_acceleration")).empty()) {
    float y_acceleration = static_cast<float>(atof(value.c_str()));
    log.writeLog(20, "Object::deserialize(): y_acceleration is %.2f", static_cast<double>(y_acceleration));
    setAcceleration(Vector(m_acceleration.getX(), y_acceleration));
  }

  // The shape changes only as a whole.
  Shape shape = m_shape;
  std::string shape_type = value_of("shape"), size = value_of("size"), color = value_of("color"),
              opacity = value_of("opacity");
  if (!shape_type.empty()) {
    log.writeLog(20, "Object::deserialize(): shape is '%s'", shape_type.c_str());
    shape.setType(static_cast<ShapeType>(atoi(shape_type.c_str())));
  }
  if (!size.empty()) {
    log.writeLog(20, "Object::deserialize(): size is '%s'", size.c_str());
    shape.setSize(static_cast<float>(atof(size.c_str())));
  }
  if (!color.empty()) {
    log.writeLog(20, "Object::deserialize(): color is '%s'", color.c_str());
    shape.setColor(static_cast<Color>(atoi(color.c_str())));
  }
  if (!opacity.empty()) {
    log.writeLog(20, "Object::deserialize(): opacity is '%s'", opacity.c_str());
    shape.setOpacity(static_cast<unsigned char>(atoi(opacity.c_str())));
  }
  if (!shape_type.empty() && !size.empty() && !color.empty() && !opacity.empty()) setShape(shape);

  if (!(value = value_of("path")).empty()) {
    Path path = pathFromText(value);
    // The index comes back too, so an object half-way along its path goes on
    // from where it was; one that names no node is left at 0.
    std::string index = value_of("path_index");
    if (!index.empty()) path.setIndex(atoi(index.c_str()));
    setPath(path);
  }
  if (!(value = value_of("follow_path")).empty()) {
    log.writeLog(20, "Object::deserialize(): follow_path is %s", value.c_str());
    setFollowPath(value == "true");
  }
  if (!(value = value_of("avoid_collisions")).empty()) {
    log.writeLog(20, "Object::deserialize(): avoid_collisions is %s", value.c_str());
    setAvoidCollisions(value == "true");
  }
  return 0;
}

}  // namespace vt
