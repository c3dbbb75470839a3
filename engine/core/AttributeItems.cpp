/*
 * Turns text such as "a:1,b:2" into key and value pairs and looks values up by key. parse() strips
 * blanks, splits the rest at commas and each piece at colons; find() scans the pairs in order, so
 * a repeated key yields its first value.
 */
#include "vantor/core/AttributeItems.h"

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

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
    // Because empty pieces are skipped, ":b" splits into b alone, which parse() then takes as a
    // key with an empty value.
    if (end > start) pieces.push_back(text.substr(start, end - start));
    // After the last piece this lands one past the size, which ends the loop.
    start = end + 1;
  }
  return pieces;
}

}  // namespace

AttributeItems::AttributeItems(const std::string &text) { parse(text); }

void AttributeItems::parse(const std::string &text) {
  // Cleared before the empty check, so an empty text also drops the earlier items.
  m_items.clear();
  if (text.empty()) return;
  LogManager &log_manager = LogManager::getInstance();
  std::string kept;
  kept.reserve(text.size());
  // Blanks inside a value go too: "name:big box" is kept as "name:bigbox".
  for (char c : text)
    if (!isBlank(c)) kept += c;

  for (const std::string &element : split(kept, ',')) {
    log_manager.writeLog(25, "\titem number %d", static_cast<int>(m_items.size()));
    // "key:value"; a third part is ignored, a missing value is empty, and an
    // element of colons alone ends the list.
    std::vector<std::string> tokens = split(element, ':');
    if (tokens.empty()) break;
    m_items.emplace_back(tokens[0], tokens.size() > 1 ? tokens[1] : "");
    log_manager.writeLog(25, "\tkey %s", m_items.back().first.c_str());
    log_manager.writeLog(25, "\tval %s", m_items.back().second.c_str());
  }
  log_manager.writeLog(25, "match(): parsed.");
  for (std::size_t i = 0; i < m_items.size(); i++)
    log_manager.writeLog(28, "\t%d  %s : %s", static_cast<int>(i), m_items[i].first.c_str(),
                         m_items[i].second.c_str());
}

std::string AttributeItems::find(const std::string &key) const {
  LogManager::getInstance().writeLog(25, "match(): Looking for match '%s' among %d items.", key.c_str(), count());
  for (const auto &item : m_items)
    if (item.first == key) return item.second;
  return "";
}

int AttributeItems::count() const { return static_cast<int>(m_items.size()); }

}  // namespace vt
