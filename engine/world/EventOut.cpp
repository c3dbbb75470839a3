/*
 * Builds an event that carries nothing beyond its type string.
 */
#include "vantor/world/EventOut.h"

namespace vt {

EventOut::EventOut() { setType(OUT_EVENT); }

}  // namespace vt
