#pragma once
/// \file
/// The reader of the engine's sprite file format.

#include <istream>
#include <string>
#include <vector>

#include "Frame.h"

namespace vt {

// The reading steps of the sprite file loader. Each consumes what it takes
// from the line vector and keeps the loader's line counter in step with the
// file, so that error messages name the line concerned.

/// The line counter shared by every load (loading is not reentrant).
extern int sprite_line_number;

/// The next line without its line feed (and one carriage return before it);
/// empty, with an error logged, when the file ends before a line feed.
std::string getLine(std::istream &file);
/// The lines between "<tag>" and "</tag>"; empty on error.
std::vector<std::string> readData(std::istream &file, std::string tag);
/// The value of every line starting with key (the last one wins); -1 when absent.
int matchLineInt(std::vector<std::string> &lines, const char *key);
/// The same for text values; empty when absent.
std::string matchLineStr(std::vector<std::string> &lines, const char *key);
/// The next frame of the body, or the empty frame on error.
Frame parseFrame(std::vector<std::string> &lines, int width, int height);

}  // namespace vt
