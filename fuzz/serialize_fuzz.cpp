// Deserialisation of any text into an object or a view object, then a round
// trip: what an object writes of itself must read back into the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Object.h"
#include "ViewObject.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  return 0;
}

namespace {

vt::Object *make(bool view) { return view ? new vt::ViewObject() : new vt::Object(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  bool view = (data[0] & 1) != 0;
  std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);

  // Some values are written more precisely than they are read (a box reads
  // back in whole cells), so the first text written may change once; what is
  // written after reading it back must then read back to the very same text.
  vt::Object *fuzzed = make(view);
  fuzzed->deserialize(text);
  std::string written = fuzzed->serialize("ALL");
  vt::Object *copy = make(view);
  copy->deserialize(written);
  std::string first = copy->serialize("ALL");
  vt::Object *second_copy = make(view);
  second_copy->deserialize(first);
  std::string second = second_copy->serialize("ALL");
  if (first != second) {
    fprintf(stderr, "Round trip changed the text:\n%s\n%s\n", first.c_str(), second.c_str());
    abort();
  }
  vt_fuzz::emptyWorld();
  return 0;
}
