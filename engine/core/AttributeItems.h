#pragma once
/// \file
/// The items of one attribute string, held by whoever parsed it.

#include <string>
#include <utility>
#include <vector>

namespace vt {

/// The items of one attribute string ("key:value,key:value,"), parsed by the
/// matcher's rules: white space removed, empty items skipped, an item of
/// colons alone ends the list, and text after a second colon dropped. Each
/// reader holds its own, so nothing another reader parses in between can
/// change what it finds. match() is the same parse with the items kept
/// between calls.
class AttributeItems {
 public:
  /// No items.
  AttributeItems() = default;
  /// The items of text.
  explicit AttributeItems(const std::string &text);

  /// Replaces the items with those of text (none for an empty text).
  void parse(const std::string &text);
  /// The value of the first item whose key is key (case matters); "" when
  /// there is none or its value is empty.
  std::string find(const std::string &key) const;
  /// The number of items.
  int count() const;

 private:
  std::vector<std::pair<std::string, std::string>> m_items;
};

}  // namespace vt
