#pragma once
/// \file
/// Sound on a web page: the browser's audio.

#include "vantor/platform/AudioBackend.h"

namespace vt {

/// Sounds and music decoded by the browser from the page's files and played
/// through its audio graph. Browsers hold audio back until the player's first
/// key or click: what is played before then starts at that moment. Outside a
/// browser (a replay under node) there is no device, and loading only checks
/// the files.
class WebAudio : public AudioBackend {
 public:
  bool deviceAvailable() override;
  int checkFile(const std::string &filename) override;
  std::unique_ptr<AudioVoice> loadSound(const std::string &filename) override;
  std::unique_ptr<AudioVoice> openMusic(const std::string &filename) override;
};

}  // namespace vt
