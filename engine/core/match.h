#pragma once
/// \file
/// The attribute string matcher of the configuration and of serialisation.

#include <string>

namespace vt {

/// Parses an attribute string ("key:value,key:value,") when str is not empty,
/// then returns the value of the first item whose key is find. With an empty
/// str it looks find up in the items parsed last. "" when there is no match.
/// Not reentrant: the parsed items are kept between calls. A reader that
/// must not lose its items to another parse holds them in an AttributeItems.
std::string match(std::string str, std::string find);

}  // namespace vt
