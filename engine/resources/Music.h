#pragma once
/// \file
/// Music, streamed from its file while it plays.

#include <memory>
#include <string>

#include "vantor/platform/AudioBackend.h"

namespace vt {

/// Music streamed from its file while it plays (the file must stay readable).
/// Without an audio device (audioDeviceAvailable()) loading only checks that
/// the file opens, and playing and stopping do nothing.
class Music {
 public:
  /// No music opened, no label.
  Music();
  /// Stops and closes the music.
  ~Music();

  /// 0, or -1 when the file cannot be opened.
  [[nodiscard]] int loadMusic(std::string filename);
  /// Sets the label the music is found by.
  void setLabel(std::string label);
  /// The label the music is found by.
  const std::string &getLabel() const;
  /// Plays from the start, over and over when loop.
  void play(bool loop = false);
  /// Stops playing.
  void stop();
  /// STOPPED, PAUSED or PLAYING; always STOPPED without an audio device.
  SoundStatus getStatus() const;

 private:
  Music(const Music &) = delete;
  Music &operator=(const Music &) = delete;

  /// Made by a load when there is an audio device (the platform's voice
  /// streams the file).
  std::unique_ptr<AudioVoice> m_voice;
  std::string m_label;
};

}  // namespace vt
