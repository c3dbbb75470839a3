#pragma once
/// \file
/// Sound, a sound effect held in memory.

#include <memory>
#include <string>

#include <SFML/Audio/SoundSource.hpp>

namespace sf {
class Sound;
class SoundBuffer;
}  // namespace sf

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
  std::string getLabel() const;
  /// Plays the sound from the start, over and over when loop (silence when
  /// nothing was loaded).
  /// Example: `if (vt::Sound *s = vt::ResourceManager::getInstance().getSound("blip")) s->play();`
  void play(bool loop = false);
  /// Stops playing.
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
