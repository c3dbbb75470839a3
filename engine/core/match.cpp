#include "match.h"

#include <utility>
#include <vector>

#include "LogManager.h"

namespace vt {

namespace {

struct Item {
  std::string key;
  std::string value;
};

// The items of the last parse.
std::vector<Item> g_items;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The pieces of text between runs of separator, empty pieces skipped.
std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void parse(const std::string &str) {
  LogManager &log_manager = LogManager::getInstance();
  std::string text;
  text.reserve(str.size());
  for (char c : str)
    if (!isBlank(c)) text += c;

  g_items.clear();
  for (const std::string &element : split(text, ',')) {
    log_manager.writeLog(25, "\titem number %d", static_cast<int>(g_items.size()));
    // "key:value"; a third part is ignored, a missing value is empty, and an
    // element of colons alone ends the list.
    std::vector<std::string> tokens = split(element, ':');
    if (tokens.empty()) break;
    Item item{tokens[0], tokens.size() > 1 ? tokens[1] : ""};
    log_manager.writeLog(25, "\tkey %s", item.key.c_str());
    log_manager.writeLog(25, "\tval %s", item.value.c_str());
    g_items.push_back(std::move(item));
  }
  log_manager.writeLog(25, "match(): parsed.");
  for (std::size_t i = 0; i < g_items.size(); i++)
    log_manager.writeLog(28, "\t%d  %s : %s", static_cast<int>(i), g_items[i].key.c_str(), g_items[i].value.c_str());
}

}  // namespace

std::string match(std::string str, std::string find) {
  LogManager &log_manager = LogManager::getInstance();
  log_manager.writeLog(25, "match(\"%s\", \"%s\")", str.c_str(), find.c_str());
  if (!str.empty()) parse(str);

  log_manager.writeLog(25, "match(): Looking for match '%s' among %d items.", find.c_str(),
                       static_cast<int>(g_items.size()));
  for (const Item &item : g_items)
    if (item.key == find) return item.value;
  return "";
}

}  // namespace vt
