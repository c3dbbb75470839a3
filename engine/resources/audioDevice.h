#pragma once
/// \file
/// Whether the machine has an audio device.

namespace vt {

/// True when an audio device can be opened. The audio system is asked once,
/// on the first call, and the answer is kept for the whole run: without a
/// device, sounds and music still load (their files are checked) but play and
/// stop do nothing, and nothing asks the audio system again.
bool audioDeviceAvailable();

}  // namespace vt
