#pragma once
/// \file
/// Helpers of the attribute-string form of objects.

#include <string>

#include "vantor/base/Path.h"

namespace vt {

// Helpers of the attribute-string form of objects, animations and view
// objects: items "key:value," with no spaces and no escaping.

/// Six significant digits, as printf's %g writes them: 1.0 gives "1".
std::string serialFloat(float value);
/// The value in decimal.
std::string serialInt(int value);
/// "true" or "false".
std::string serialBool(bool value);

/// Whether an attribute is written for the selector attr: every attribute for
/// "ALL", the modified ones for "", otherwise each one whose selector name
/// (with its comma) occurs anywhere in attr.
bool serialSelects(const std::string &attr, const std::string &name, bool modified);

/// Between a path and its item value: each node as x, ';' and y, followed by
/// '|'. The node separator cannot be a space, since the matcher removes all
/// white space, nor "," or ":", which end an item or its key.
const char PATH_COORDINATE_SEPARATOR = ';';
/// The nodes of path as item text, each "x;y|".
std::string pathToText(Path path);
/// The nodes read from text, with index 0; stops (logging it) at a node that
/// has no separator.
Path pathFromText(std::string text);

}  // namespace vt
