#pragma once
/// \file
/// Sound on the desktop: the media library's audio module.

#include "vantor/platform/AudioBackend.h"

namespace vt {

/// Sounds decoded into memory buffers and music streamed from files by the
/// media library, on the machine's default audio device.
class SfmlAudio : public AudioBackend {
 public:
  bool deviceAvailable() override;
  int checkFile(const std::string &filename) override;
  std::unique_ptr<AudioVoice> loadSound(const std::string &filename) override;
  std::unique_ptr<AudioVoice> openMusic(const std::string &filename) override;
};

}  // namespace vt
