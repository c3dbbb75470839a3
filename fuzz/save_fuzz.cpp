// Any file read as the game's save, against the game's real rooms. What
// reads must write back and read again to the very same file; what is
// refused is refused with its line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SaveGame.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  std::string input = vt_fuzz::scratchFile(data, size);
  SaveGame save;
  std::string error;
  if (save.read(input, error) != 0) {
    if (error.compare(0, 5, "line ") != 0 && error.compare(0, 12, "longer than ") != 0) {
      std::fprintf(stderr, "A refusal without its line: %s\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  std::string first = input + ".first";
  std::string second = input + ".second";
  SaveGame again;
  if (save.write(first, error) != 0 || again.read(first, error) != 0 || again.write(second, error) != 0) {
    std::fprintf(stderr, "What was read does not write and read back: %s\n", error.c_str());
    std::abort();
  }
  if (vt_fuzz::fileText(first) != vt_fuzz::fileText(second)) {
    std::fprintf(stderr, "Round trip changed the save:\n%s\n%s\n", vt_fuzz::fileText(first).c_str(),
                 vt_fuzz::fileText(second).c_str());
    std::abort();
  }
  return 0;
}
