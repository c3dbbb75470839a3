/*
 * Translates colours through one table: colorFromName() goes from word to Color, colorToRGB() from
 * Color to components. Both leave their output arguments unchanged when they return false.
 */
#include "vantor/core/Color.h"

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// Every named colour: its word in files and its components.
const struct {
  Color color;
  const char *name;
  unsigned char r, g, b;
} NAMED_COLORS[] = {
    {BLACK, "black", 0, 0, 0},       {RED, "red", 255, 0, 0},         {GREEN, "green", 0, 255, 0},
    {YELLOW, "yellow", 255, 255, 0}, {BLUE, "blue", 0, 0, 255},       {MAGENTA, "magenta", 255, 0, 255},
    {CYAN, "cyan", 0, 255, 255},     {WHITE, "white", 255, 255, 255},
};

}  // namespace

bool colorFromName(const std::string &name, Color &color) {
  for (const auto &entry : NAMED_COLORS) {
    // The comparison is exact, so "red" matches and "Red" does not.
    if (name == entry.name) {
      color = entry.color;
      return true;
    }
  }
  return false;
}

bool colorToRGB(Color color, unsigned char &r, unsigned char &g, unsigned char &b) {
  for (const auto &entry : NAMED_COLORS) {
    if (color == entry.color) {
      r = entry.r;
      g = entry.g;
      b = entry.b;
      return true;
    }
  }
  // CUSTOM has no row in the table, so it fails like an unknown value but without the log line.
  if (color != CUSTOM)
    LogManager::getInstance().writeLog(5, "colorToRGB(): Color %d not supported.", static_cast<int>(color));
  return false;
}

}  // namespace vt
