/*
 * Defines the virtual destructors through which owners delete voices by base pointer.
 */
#include "vantor/platform/AudioBackend.h"

namespace vt {

AudioVoice::~AudioVoice() {}
AudioBackend::~AudioBackend() {}

}  // namespace vt
