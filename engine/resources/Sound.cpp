#include "Sound.h"

#include <utility>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "LogManager.h"
#include "audioDevice.h"

namespace vt {

Sound::Sound() : m_label("[Undefined]") {}

// The voice must let go of the buffer before the buffer is destroyed.
Sound::~Sound() {
  if (m_sound) m_sound->resetBuffer();
}

int Sound::loadSound(std::string filename) {
  if (!audioDeviceAvailable()) {
    // Nothing will be played: only check that the file decodes.
    sf::InputSoundFile file;
    return file.openFromFile(filename) ? 0 : -1;
  }
  if (!m_sound_buffer) m_sound_buffer = std::make_unique<sf::SoundBuffer>();
  if (!m_sound) m_sound = std::make_unique<sf::Sound>();
  if (!m_sound_buffer->loadFromFile(filename)) return -1;
  m_sound->setBuffer(*m_sound_buffer);
  return 0;
}

void Sound::setLabel(std::string label) { m_label = std::move(label); }
std::string Sound::getLabel() const { return m_label; }

void Sound::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  if (!m_sound) return;
  m_sound->play();
  m_sound->setLoop(loop);
}

void Sound::stop() {
  if (m_sound) m_sound->stop();
}

sf::SoundSource::Status Sound::getStatus() const { return m_sound ? m_sound->getStatus() : sf::SoundSource::Stopped; }

}  // namespace vt
