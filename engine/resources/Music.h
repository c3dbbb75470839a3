#pragma once
/// \file
/// Music, streamed from its file while it plays.

#include <memory>
#include <string>

#include <SFML/Audio/SoundSource.hpp>

namespace sf {
class Music;
}  // namespace sf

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
  std::string getLabel() const;
  /// Plays from the start, over and over when loop.
  void play(bool loop = false);
  /// Stops playing.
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
