#pragma once

#include <string>

#include <SFML/Audio.hpp>

namespace vt {

// A sound effect decoded into memory, with the voice that plays it.
class Sound {
 public:
  Sound();
  ~Sound();

  // 0, or -1 when the file cannot be loaded.
  int loadSound(std::string filename);
  void setLabel(std::string label);
  std::string getLabel() const;
  void play(bool loop = false);
  void stop();
  // Stopped, Paused or Playing.
  sf::SoundSource::Status getStatus() const;

 private:
  Sound(const Sound &) = delete;
  Sound &operator=(const Sound &) = delete;

  sf::Sound m_sound;
  sf::SoundBuffer m_sound_buffer;
  std::string m_label;
};

}  // namespace vt
