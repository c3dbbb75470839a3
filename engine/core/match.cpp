#include "vantor/core/match.h"

#include "vantor/core/AttributeItems.h"
#include "vantor/core/LogManager.h"

namespace vt {

std::string match(std::string str, std::string find) {
  // What the last call with a text parsed: callers that parse once and then
  // ask for each key with an empty text find it here. The engine's own
  // readers hold their items themselves (AttributeReader).
  static AttributeItems last_parsed;
  LogManager::getInstance().writeLog(25, "match(\"%s\", \"%s\")", str.c_str(), find.c_str());
  if (!str.empty()) last_parsed.parse(str);
  return last_parsed.find(find);
}

}  // namespace vt
