#pragma once

#include <memory>
#include <string>

#include <SFML/Audio.hpp>

namespace vt {

/// Music streamed from its file while it plays (the file must stay readable).
/// Without an audio device (audioDeviceAvailable()) loading only checks that
/// the file opens, and playing and stopping do nothing.
class Music {
 public:
  Music();

  /// 0, or -1 when the file cannot be opened.
  int loadMusic(std::string filename);
  void setLabel(std::string label);
  std::string getLabel() const;
  void play(bool loop = false);
  void stop();
  /// Stopped, Paused or Playing; always Stopped without an audio device.
  sf::SoundSource::Status getStatus() const;

 private:
  Music(const Music &) = delete;
  Music &operator=(const Music &) = delete;

  /// Made by the first load when there is an audio device (it asks the audio
  /// system for a voice as soon as it exists).
  std::unique_ptr<sf::Music> m_music;
  std::string m_label;
};

}  // namespace vt
