/*
 * Passes the question straight to the platform's audio backend and stores nothing here.
 */
#include "vantor/resources/audioDevice.h"

#include "vantor/platform/AudioBackend.h"

namespace vt {

bool audioDeviceAvailable() { return audioBackend().deviceAvailable(); }

}  // namespace vt
