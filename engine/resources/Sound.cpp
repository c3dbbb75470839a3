#include "Sound.h"

#include <utility>

#include "LogManager.h"

namespace vt {

Sound::Sound() : m_label("[Undefined]") {}

// The voice must let go of the buffer before the buffer is destroyed.
Sound::~Sound() { m_sound.resetBuffer(); }

int Sound::loadSound(std::string filename) {
  if (!m_sound_buffer.loadFromFile(filename)) return -1;
  m_sound.setBuffer(m_sound_buffer);
  return 0;
}

void Sound::setLabel(std::string label) { m_label = std::move(label); }
std::string Sound::getLabel() const { return m_label; }

void Sound::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  m_sound.play();
  m_sound.setLoop(loop);
}

void Sound::stop() { m_sound.stop(); }

sf::SoundSource::Status Sound::getStatus() const { return m_sound.getStatus(); }

}  // namespace vt
