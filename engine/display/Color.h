#pragma once
/// \file
/// The engine's colours.

namespace vt {

/// The engine's colours. CUSTOM leaves the red, green and blue components to
/// whoever uses the colour.
enum Color : int {
  BLACK = 0,
  RED = 1,
  GREEN = 2,
  YELLOW = 3,
  BLUE = 4,
  MAGENTA = 5,
  CYAN = 6,
  WHITE = 7,
  CUSTOM = 8,
};

}  // namespace vt
