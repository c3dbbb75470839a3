#pragma once
/// \file
/// Reading the items of an attribute string.

#include <optional>
#include <string>

#include "vantor/core/AttributeItems.h"

namespace vt {

/// Reads the items of one attribute string ("key:value,key:value,"), which it
/// parses once and holds (an AttributeItems, so readers never share a parse):
/// each read looks a key up and returns its value converted, or
/// nothing when the item is absent or its value empty. A reader given a log
/// prefix writes every item it finds as "<prefix><name> is <value>".
class AttributeReader {
 public:
  /// Kept for callers written when readers shared the matcher's last parse:
  /// every reader now parses its text, whichever is given.
  enum Parsing { PARSE, ALREADY_PARSED };

  /// A reader of text; an empty text has no items.
  explicit AttributeReader(const std::string &text, Parsing parsing = PARSE);

  /// Logs each item found from now on at level (see LogManager::writeLog).
  void logAs(const std::string &prefix, int level);

  /// The item's value as written, not logged.
  std::optional<std::string> text(const std::string &key) const;
  /// The item's value as a whole number (atoi), logged with "%d" under
  /// name (the key when name is null).
  std::optional<int> readInt(const std::string &key, const char *name = nullptr) const;
  /// The item's value as a float (atof), logged with "%.2f".
  std::optional<float> readFloat(const std::string &key, const char *name = nullptr) const;
  /// True when the value is "true", false for any other; logged as written.
  std::optional<bool> readBool(const std::string &key, const char *name = nullptr) const;
  /// The value as written, logged with "%s".
  std::optional<std::string> readText(const std::string &key, const char *name = nullptr) const;
  /// The value as written, logged in single quotes.
  std::optional<std::string> readQuoted(const std::string &key, const char *name = nullptr) const;

  /// Sets field to the item's value as readInt() reads it, when the item is
  /// there; returns whether it was.
  bool readInto(const std::string &key, int &field) const;
  /// The same, read as readFloat() reads it.
  bool readInto(const std::string &key, float &field) const;
  /// The same, read as readBool() reads it.
  bool readInto(const std::string &key, bool &field) const;
  /// The same, read as readText() reads it.
  bool readInto(const std::string &key, std::string &field) const;

 private:
  void log(const std::string &key, const char *name, const std::string &shown) const;

  AttributeItems m_items;
  std::string m_prefix;
  int m_level;
  bool m_logging;
};

}  // namespace vt
