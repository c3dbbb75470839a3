#pragma once
/// \file
/// One instruction of a recording line.

#include "vantor/base/Vector.h"

namespace vt {

/// One instruction of a recording line. Presses, releases, moves, clicks and
/// the close are events; the others only change what is held or where the
/// pointer is, which decides the held-key and held-button events of a step.
struct InputOp {
  /// The instruction, with its written form.
  enum Type : int {
    PRESS,        ///< "+KEY": KEY_PRESSED, and the key is held from now on
    RELEASE,      ///< "-KEY": KEY_RELEASED, and the key is no longer held
    HOLD_KEY,     ///< "hold KEY": held from now on, without an event
    DROP_KEY,     ///< "drop KEY": not held from now on, not even this step
    MOVE,         ///< "move X Y": MOVED at (X, Y); the pointer goes there
    CLICK,        ///< "click BUTTON X Y": CLICKED at (X, Y); the pointer goes there
    POINTER,      ///< "pointer X Y": the pointer goes to (X, Y), without an event
    HOLD_BUTTON,  ///< "hold BUTTON": the mouse button is held from now on
    DROP_BUTTON,  ///< "drop BUTTON": the mouse button is no longer held
    CLOSE,        ///< "close": the window closes; nothing else happens that step
  };
  /// The instruction.
  Type type = PRESS;
  /// The key (a KeyboardKey) or the mouse button (a MouseButton).
  int code = -1;
  /// MOVE, CLICK and POINTER: the position in cells.
  Vector position;

  /// Same type and same fields for that type.
  bool operator==(const InputOp &other) const;
};

}  // namespace vt
