#include "audioDevice.h"

#include "AudioBackend.h"

namespace vt {

bool audioDeviceAvailable() { return audioBackend().deviceAvailable(); }

}  // namespace vt
