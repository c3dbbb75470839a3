#pragma once
/// \file
/// Sound, a sound effect held in memory.

#include <memory>
#include <string>

#include "vantor/platform/AudioBackend.h"

namespace vt {

/// A sound effect decoded into memory, with the voice that plays it. Without
/// an audio device (audioDeviceAvailable()) loading only checks that the file
/// decodes, and playing and stopping do nothing.
class Sound {
 public:
  /// An empty sound with no label.
  Sound();
  /// Detaches the sound from its buffer before both go.
  ~Sound();

  /// 0, or -1 when the file cannot be loaded.
  [[nodiscard]] int loadSound(std::string filename);
  /// Sets the label the sound is found by.
  void setLabel(std::string label);
  /// The label the sound is found by.
  const std::string &getLabel() const;
  /// Plays the sound from the start, over and over when loop (silence when
  /// nothing was loaded).
  /// Example: `if (vt::Sound *s = vt::ResourceManager::getInstance().getSound("blip")) s->play();`
  void play(bool loop = false);
  /// Stops playing.
  void stop();
  /// STOPPED, PAUSED or PLAYING; always STOPPED without an audio device.
  SoundStatus getStatus() const;

 private:
  Sound(const Sound &) = delete;
  Sound &operator=(const Sound &) = delete;

  /// Made by a load when there is an audio device (the platform's voice
  /// holds the decoded samples).
  std::unique_ptr<AudioVoice> m_voice;
  std::string m_label;
};

}  // namespace vt
