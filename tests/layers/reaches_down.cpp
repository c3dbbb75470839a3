// A file of the core layer that includes its own layer and the layers below:
// the same include path finds them, so reaches_up.cpp fails for the right reason.
#include "vantor/base/Vector.h"
#include "vantor/core/LogManager.h"
#include "vantor/platform/DisplayBackend.h"

int main() { return vt::Vector(0, 0).getX() == 0 ? 0 : 1; }
