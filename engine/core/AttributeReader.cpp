/*
 * Reads typed values from an attribute string that the constructor parses once. Each typed read
 * goes through text(), converts what it finds and passes it to log(), which writes nothing until
 * logAs() has been called. The readInto() overloads wrap these reads and leave the field untouched
 * when there is no value, so a default set beforehand survives.
 */
#include "vantor/core/AttributeReader.h"

#include <cstdio>
#include <cstdlib>

#include "vantor/core/LogManager.h"

namespace vt {

AttributeReader::AttributeReader(const std::string &text, Parsing)
    : m_items(text), m_level(0), m_logging(false) {}

void AttributeReader::logAs(const std::string &prefix, int level) {
  m_prefix = prefix;
  m_level = level;
  m_logging = true;
}

std::optional<std::string> AttributeReader::text(const std::string &key) const {
  std::string value = m_items.find(key);
  // find() gives "" both for a missing key and for an empty value, so callers can't tell the two
  // apart.
  if (value.empty()) return std::nullopt;
  return value;
}

void AttributeReader::log(const std::string &key, const char *name, const std::string &shown) const {
  if (!m_logging) return;
  LogManager::getInstance().writeLog(m_level, "%s%s is %s", m_prefix.c_str(), name != nullptr ? name : key.c_str(),
                                     shown.c_str());
}

std::optional<int> AttributeReader::readInt(const std::string &key, const char *name) const {
  std::optional<std::string> value = text(key);
  if (!value) return std::nullopt;
  // Reading stops at the first character that is no digit: "12px" gives 12, and "abc" gives 0,
  // which counts as a value found.
  int number = atoi(value->c_str());
  log(key, name, std::to_string(number));
  return number;
}

std::optional<float> AttributeReader::readFloat(const std::string &key, const char *name) const {
  std::optional<std::string> value = text(key);
  if (!value) return std::nullopt;
  float number = static_cast<float>(atof(value->c_str()));
  char shown[64];
  // The largest float has 39 digits before the point, so 64 bytes are enough. Rounding affects the
  // log only; the number is returned unrounded.
  snprintf(shown, sizeof(shown), "%.2f", static_cast<double>(number));
  log(key, name, shown);
  return number;
}

std::optional<bool> AttributeReader::readBool(const std::string &key, const char *name) const {
  std::optional<std::string> value = text(key);
  if (!value) return std::nullopt;
  log(key, name, *value);
  // The match is exact: "True" and "1" give false, which is still a value and not nullopt.
  return *value == "true";
}

std::optional<std::string> AttributeReader::readText(const std::string &key, const char *name) const {
  std::optional<std::string> value = text(key);
  if (value) log(key, name, *value);
  return value;
}

std::optional<std::string> AttributeReader::readQuoted(const std::string &key, const char *name) const {
  std::optional<std::string> value = text(key);
  if (value) log(key, name, "'" + *value + "'");
  return value;
}

namespace {

// The result tells presence, not content: a bool item that reads false still returns true.
template <class T>
bool assign(const std::optional<T> &value, T &field) {
  if (value) field = *value;
  return value.has_value();
}

}  // namespace

bool AttributeReader::readInto(const std::string &key, int &field) const { return assign(readInt(key), field); }
bool AttributeReader::readInto(const std::string &key, float &field) const { return assign(readFloat(key), field); }
bool AttributeReader::readInto(const std::string &key, bool &field) const { return assign(readBool(key), field); }
bool AttributeReader::readInto(const std::string &key, std::string &field) const {
  return assign(readText(key), field);
}

}  // namespace vt
