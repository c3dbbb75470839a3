// Any text read as a recording. What reads must write back to a file and
// read from it again to the very same text; what is refused is refused with
// its line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Recording.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  vt::Recording recording;
  std::string error;
  if (recording.parse(text, error, "input") != 0) {
    if (error.compare(0, 11, "input line ") != 0) {
      std::fprintf(stderr, "A refusal without its line: %s\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  std::string written = recording.toText();
  std::string path = vt_fuzz::scratchFile(data, 0);
  if (recording.write(path) != 0) {
    std::fprintf(stderr, "Cannot write '%s'\n", path.c_str());
    std::abort();
  }
  vt::Recording again;
  if (again.read(path, error) != 0) {
    std::fprintf(stderr, "What was written does not read back: %s\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  if (again.toText() != written) {
    std::fprintf(stderr, "Round trip changed the text:\n%s\n%s\n", written.c_str(), again.toText().c_str());
    std::abort();
  }
  return 0;
}
