// The sprite loader on any file: refused with a logged reason, or stored.
#include <cstddef>
#include <cstdint>

#include "ResourceManager.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string file = vt_fuzz::scratchFile(data, size);
  resources.loadSprite(file, "fuzzed");
  vt::Sprite *sprite = resources.getSprite("fuzzed");
  (void)sprite;
  // A stopped and restarted manager holds no sprites: the next input starts clean.
  resources.shutDown();
  resources.startUp();
  return 0;
}
