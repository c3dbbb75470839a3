#pragma once
// The stream on which the platform's media library reports its faults.

#include <ostream>

namespace vt {

// The media library's error stream, or null where the platform has none.
// The first call constructs the stream, so that an object that calls this
// in its constructor is destroyed before the stream is.
std::ostream *mediaLibraryErrors();

}  // namespace vt
