#pragma once

#include <string>

#include <SFML/Audio.hpp>

namespace vt {

// Music streamed from its file while it plays (the file must stay readable).
class Music {
 public:
  Music();

  // 0, or -1 when the file cannot be opened.
  int loadMusic(std::string filename);
  void setLabel(std::string label);
  std::string getLabel() const;
  void play(bool loop = false);
  void stop();
  // Stopped, Paused or Playing.
  sf::SoundSource::Status getStatus() const;

 private:
  Music(const Music &) = delete;
  Music &operator=(const Music &) = delete;

  sf::Music m_music;
  std::string m_label;
};

}  // namespace vt
