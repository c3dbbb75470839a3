#pragma once
/// \file
/// The names recordings give keys and mouse buttons.

#include <string>

#include "vantor/input/EventKeyboard.h"
#include "vantor/input/EventMouse.h"

namespace vt {

/// The engine's name of a key ("W", "SPACE", "NUM1"), or "KEY<value>" for a
/// key without one.
std::string keyName(KeyboardKey key);
/// The key of a name as keyName() writes it, in any case; UNDEFINED_KEY when
/// it names none.
KeyboardKey keyFromName(const std::string &name);
/// The name of a mouse button as recordings write it: "LEFT", "RIGHT",
/// "MIDDLE", or "NONE" for any other value.
std::string mouseButtonName(MouseButton button);
/// The button a name gives, in any case: LEFT, RIGHT, MIDDLE, or
/// UNDEFINED_MOUSE_BUTTON for "NONE"; -2 when it names none.
int mouseButtonFromName(const std::string &name);

}  // namespace vt
