// A room file of any content, read and then loaded into the world with the
// game's real sprites.
#include <cstddef>
#include <cstdint>

#include "Room.h"
#include "fuzz_support.h"
#include "resources.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  loadResources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  Room room(vt_fuzz::scratchFile(data, size));
  room.load();
  room.clearObjects();
  vt_fuzz::emptyWorld();
  return 0;
}
