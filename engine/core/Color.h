#pragma once
/// \file
/// The engine's colours.

#include <string>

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

/// The named colour a word of a configuration or sprite file stands for
/// ("black", "red", "green", "yellow", "blue", "magenta", "cyan", "white");
/// false, with color left alone, for any other word.
bool colorFromName(const std::string &name, Color &color);

/// Sets r, g and b (0 to 255) for the named colours; CUSTOM and unknown values
/// leave them as they are and return false.
bool colorToRGB(Color color, unsigned char &r, unsigned char &g, unsigned char &b);

}  // namespace vt
