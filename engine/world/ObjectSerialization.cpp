// The attribute-string form of an object (see serialization.h): serialize()
// writes the chosen or the modified attributes, deserialize() applies the
// items of a text through the object's own setters.
#include <cstdlib>

#include "vantor/core/AttributeReader.h"
#include "vantor/core/LogManager.h"
#include "vantor/core/serialization.h"
#include "vantor/world/Object.h"

namespace vt {

// Every attribute passes through selects(), so one call both builds the text and clears the
// modified flag of what it wrote. A caller that drops the text also loses the record of those
// changes.
std::string Object::serialize(std::string attr) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(20, "Object::serialize(): attr is '%s'", attr.c_str());
  // An empty attr and "ALL" need no comma; the empty test comes first because back() on an empty
  // string is undefined. Names are looked up with their comma, so "ID,TYPE" draws the warning for
  // its last name. The call goes on regardless.
  if (!attr.empty() && attr != "ALL" && attr.back() != ',')
    log.writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','", attr.c_str());

  // Whether the attribute is written; a written attribute is no longer modified.
  auto selects = [this, &attr](const char *name, ObjectAttribute attribute) {
    // The modified flag is read here, before the next line clears it.
    if (!serialSelects(attr, name, isModified(attribute))) return false;
    setModified(attribute, false);
    return true;
  };
  // Builds one "key:value," item: item("id", "7") gives "id:7,".
  auto item = [](const char *key, const std::string &value) { return std::string(key) + ":" + value + ","; };

  std::string text;
  if (selects("ID,", ID)) text += item("id", serialInt(m_id));
  if (selects("ACTIVE,", ACTIVE)) text += item("is_active", serialBool(m_is_active));
  if (selects("VISIBLE,", VISIBLE)) text += item("is_visible", serialBool(m_is_visible));
  if (selects("EVENTS,", EVENTS)) {
    // The count goes first because deserialize() uses it to know which indexed names to ask for.
    // Two events a and b give "event_count:2,event_name[0]:a,event_name[1]:b,".
    text += item("event_count", serialInt(getEventCount()));
    for (int i = 0; i < getEventCount(); i++)
      text += "event_name[" + serialInt(i) + "]:" + m_event_names[static_cast<std::size_t>(i)] + ",";
  }
  // One flag covers all four items, since deserialize() ignores a box with one of them absent.
  if (selects("BOX,", BOX)) {
    text += item("box-corner-x", serialFloat(m_box.getCorner().getX()));
    text += item("box-corner-y", serialFloat(m_box.getCorner().getY()));
    text += item("box-horizontal", serialFloat(m_box.getHorizontal()));
    text += item("box-vertical", serialFloat(m_box.getVertical()));
  }
  // Both coordinates go out together even if just one changed; deserialize() does not accept half
  // a position.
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
  // The four items form a unit: deserialize() sets a shape only when it finds them all.
  if (selects("SHAPE,", SHAPE)) {
    text += item("shape", serialInt(m_shape.getType()));
    text += item("size", serialFloat(m_shape.getSize()));
    text += item("color", serialInt(m_shape.getColor()));
    text += item("opacity", serialInt(m_shape.getOpacity()));
  }
  if (selects("FOLLOW_PATH,", FOLLOW_PATH)) text += item("follow_path", serialBool(m_follow_path));
  if (selects("PATH,", PATH)) {
    // Nodes and index are taken from the same local Path, so the two items agree with each other.
    Path path = getPath();
    text += item("path", pathToText(path));
    text += item("path_index", serialInt(path.getIndex()));
  }
  if (selects("AVOID_COLLISIONS,", AVOID_COLLISIONS)) text += item("avoid_collisions", serialBool(m_avoid_collisions));
  return text;
}

// Items are applied in the order of the code below, whatever their order in the text. An absent
// item leaves its attribute as it was, and the result is 0 even when a group is incomplete.
int Object::deserialize(std::string str) {
  LogManager &log = LogManager::getInstance();
  AttributeReader in(str);
  in.logAs("Object::deserialize(): ", 20);

  // The id is assigned directly, so the flag has to be set by hand. With s_next_id at 10, an id of
  // 25 raises it to 26, while an id of 4 leaves it at 10.
  if (std::optional<int> id = in.readInt("id"); id && *id != m_id) {
    // Ids stay unique: later objects are numbered after this one.
    if (*id >= s_next_id) s_next_id = *id + 1;
    m_id = *id;
    setModified(ID);
  }
  // The setter runs only on a real change, so a text repeating the current state causes no
  // activation or deactivation.
  if (std::optional<bool> active = in.readBool("is_active"); active && *active != isActive()) setActive(*active);
  if (std::optional<bool> visible = in.readBool("is_visible"); visible && *visible != isVisible())
    setVisible(*visible);
  // The events of the text replace the current interests instead of adding to them. A count of 0
  // therefore drops them all, and a text without event_count keeps them.
  if (in.text("event_count")) {
    dropInterests();
    int count = *in.readInt("event_count");
    // More than an object can hold could only fail, one lookup at a time.
    if (count > MAX_OBJ_EVENTS) count = MAX_OBJ_EVENTS;
    // A negative count runs no turn. A name that is absent is skipped and the later ones are still
    // registered.
    for (int i = 0; i < count; i++) {
      // This key must match the one serialize() builds, brackets included.
      std::string key = "event_name[" + serialInt(i) + "]";
      if (std::optional<std::string> name = in.readQuoted(key)) registerInterest(*name);
    }
  }

  std::optional<int> corner_x = in.readInt("box-corner-x"), corner_y = in.readInt("box-corner-y");
  std::optional<int> horizontal = in.readInt("box-horizontal"), vertical = in.readInt("box-vertical");
  if (corner_x && corner_y && horizontal && vertical)
    setBox(Box(Vector(static_cast<float>(*corner_x), static_cast<float>(*corner_y)), static_cast<float>(*horizontal),
               static_cast<float>(*vertical)));
  else
    log.writeLog(20, "Object::deserialize(): box not complete, so ignoring.");

  // A text with neither coordinate takes the same branch as one with half a position, so the
  // message below is normal for a text of a few attributes.
  std::optional<float> x = in.readFloat("pos-x"), y = in.readFloat("pos-y");
  if (x && y)
    setPosition(Vector(*x, *y));
  else
    log.writeLog(20, "Object::deserialize(): position not complete, so ignoring.");

  if (std::optional<std::string> type = in.readText("type")) setType(*type);
  // The animation gets the whole text and picks out its own items, as serialize() mixes them in
  // with the object's.
  m_animation.deserialize(str);
  if (std::optional<int> altitude = in.readInt("altitude")) setAltitude(*altitude);
  if (std::optional<int> solidness = in.readInt("solidness")) setSolidness(static_cast<Solidness>(*solidness));
  if (std::optional<bool> no_soft = in.readBool("no_soft")) setNoSoft(*no_soft);
  if (std::optional<float> x_direction = in.readFloat("x_direction")) m_direction.setX(*x_direction);
  // The x item was stored just above, so getX() gives the new x if the text had one and the old x
  // otherwise. Items 1 and 2 lead to a single setVelocity() call with (1, 2).
  if (std::optional<float> y_direction = in.readFloat("y_direction"))
    setVelocity(Vector(m_direction.getX(), *y_direction));
  if (std::optional<float> speed = in.readFloat("speed")) setSpeed(*speed);
  // Either component may come alone; the other keeps its current value. Each one present makes its
  // own setAcceleration() call.
  if (std::optional<float> x_acceleration = in.readFloat("x_acceleration"))
    setAcceleration(Vector(*x_acceleration, m_acceleration.getY()));
  if (std::optional<float> y_acceleration = in.readFloat("y_acceleration"))
    setAcceleration(Vector(m_acceleration.getX(), *y_acceleration));

  // The shape changes only as a whole.
  Shape shape = m_shape;
  // These are read as text and converted below, where atoi() and atof() turn text that is no
  // number into 0. The changes gather in the local copy, so m_shape is untouched until setShape().
  std::optional<std::string> shape_type = in.readQuoted("shape"), size = in.readQuoted("size"),
                             color = in.readQuoted("color"), opacity = in.readQuoted("opacity");
  if (shape_type) shape.setType(static_cast<ShapeType>(atoi(shape_type->c_str())));
  if (size) shape.setSize(static_cast<float>(atof(size->c_str())));
  if (color) shape.setColor(static_cast<Color>(atoi(color->c_str())));
  // The cast keeps the low eight bits: 255 stays 255, but 256 becomes 0.
  if (opacity) shape.setOpacity(static_cast<unsigned char>(atoi(opacity->c_str())));
  if (shape_type && size && color && opacity) setShape(shape);

  if (std::optional<std::string> path_text = in.text("path")) {
    // The nodes must be in place before the index, because setIndex() refuses one that names no
    // node: with three nodes it takes 0 to 2.
    Path path = pathFromText(*path_text);
    // The index comes back too, so an object half-way along its path goes on
    // from where it was; one that names no node is left at 0.
    if (std::optional<std::string> index = in.text("path_index")) path.setIndex(atoi(index->c_str()));
    setPath(path);
  }
  // Comes after setPath(), so following is switched with the new nodes already in place.
  if (std::optional<bool> follow_path = in.readBool("follow_path")) setFollowPath(*follow_path);
  if (std::optional<bool> avoid = in.readBool("avoid_collisions")) setAvoidCollisions(*avoid);
  return 0;
}

}  // namespace vt
