/*
 * Turns single values and whole paths into attribute text, and reads paths back. pathToText() and
 * pathFromText() must agree on the separators; coordinates pass through serialFloat(), so digits
 * beyond its precision are lost on a round trip.
 */
#include "vantor/core/serialization.h"

#include <cstdio>
#include <cstdlib>

#include "vantor/core/LogManager.h"

namespace vt {

std::string serialFloat(float value) {
  char text[32];
  snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return text;
}

std::string serialInt(int value) { return std::to_string(value); }
std::string serialBool(bool value) { return value ? "true" : "false"; }

bool serialSelects(const std::string &attr, const std::string &name, bool modified) {
  if (attr == "ALL") return true;
  if (attr.empty()) return modified;
  return attr.find(name) != std::string::npos;
}

std::string pathToText(Path path) {
  std::string text;
  // The path is a copy, so moving its index leaves the caller's walk alone.
  path.setIndex(0);
  for (; !path.isDone(); path.next()) {
    Vector node = path.getCurrentNode();
    text += serialFloat(node.getX()) + PATH_COORDINATE_SEPARATOR + serialFloat(node.getY()) + "|";
  }
  return text;
}

Path pathFromText(std::string text) {
  Path path;
  // Text after the last '|' is ignored, so a node without its closing mark is dropped silently.
  while (!text.empty() && text.find('|') != std::string::npos) {
    std::size_t separator = text.find(PATH_COORDINATE_SEPARATOR);
    // A separator beyond the node's end belongs to a later node.
    if (separator == std::string::npos || separator > text.find('|')) {
      LogManager &log = LogManager::getInstance();
      log.writeLog("Object::deserialize(): malformed node %s.", text.c_str());
      log.writeLog("\tNot added.");
      break;
    }
    // For "1;2|3;4|" x is 1 and the erase leaves "2|3;4|"; atof stops at the '|', giving y as 2,
    // and the last erase leaves "3;4|".
    float x = static_cast<float>(atof(text.substr(0, separator).c_str()));
    text.erase(0, separator + 1);
    float y = static_cast<float>(atof(text.c_str()));
    path.addNode(Vector(x, y));
    text.erase(0, text.find('|') + 1);
  }
  return path;
}

}  // namespace vt
