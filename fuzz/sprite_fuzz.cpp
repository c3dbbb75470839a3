// The sprite loader on any file: refused with a logged reason, or stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ResourceManager.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string file = vt_fuzz::scratchFile(data, size);
  // A refused file and an accepted one are both fine here; only a fault counts.
  if (resources.loadSprite(file, "fuzzed") == 0 && resources.getSprite("fuzzed") == nullptr) abort();
  // A stopped and restarted manager holds no sprites: the next input starts clean.
  resources.shutDown();
  resources.startUp();
  return 0;
}
