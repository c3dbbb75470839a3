#pragma once

#include <memory>
#include <string>

#include <SFML/Audio.hpp>

namespace vt {

/// A sound effect decoded into memory, with the voice that plays it. Without
/// an audio device (audioDeviceAvailable()) loading only checks that the file
/// decodes, and playing and stopping do nothing.
class Sound {
 public:
  Sound();
  ~Sound();

  /// 0, or -1 when the file cannot be loaded.
  int loadSound(std::string filename);
  void setLabel(std::string label);
  std::string getLabel() const;
  void play(bool loop = false);
  void stop();
  /// Stopped, Paused or Playing; always Stopped without an audio device.
  sf::SoundSource::Status getStatus() const;

 private:
  Sound(const Sound &) = delete;
  Sound &operator=(const Sound &) = delete;

  /// Made by the first load when there is an audio device: each one asks the
  /// audio system for a voice or a buffer as soon as it exists.
  std::unique_ptr<sf::SoundBuffer> m_sound_buffer;
  std::unique_ptr<sf::Sound> m_sound;
  std::string m_label;
};

}  // namespace vt
