// A file of the core layer that includes a header of the world layer above it:
// the core layer's include path must not find it.
#include "vantor/world/Object.h"
