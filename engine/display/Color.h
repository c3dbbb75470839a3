#pragma once
/// \file
/// The engine's colours.

namespace vt {

/// The engine's colours. CUSTOM leaves the red, green and blue components to
/// whoever uses the colour.
enum Color : int {
  BLACK = 0,  ///< "black" in configuration and sprite files
  RED = 1,  ///< "red"
  GREEN = 2,  ///< "green"
  YELLOW = 3,  ///< "yellow"
  BLUE = 4,  ///< "blue"
  MAGENTA = 5,  ///< "magenta"
  CYAN = 6,  ///< "cyan"
  WHITE = 7,  ///< "white", also the sprite files' "default"
  CUSTOM = 8,  ///< a colour given as red, green and blue instead of a name
};

}  // namespace vt
