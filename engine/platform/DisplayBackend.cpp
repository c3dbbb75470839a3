/*
 * Defines the virtual destructors that let backends be destroyed through their interfaces.
 */
#include "vantor/platform/DisplayBackend.h"

namespace vt {

DisplayBackend::~DisplayBackend() {}
InputBackend::~InputBackend() {}

}  // namespace vt
