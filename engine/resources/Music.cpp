#include "Music.h"

#include <utility>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>

#include "LogManager.h"
#include "audioDevice.h"

namespace vt {

Music::Music() : m_label("[Undefined]") {}

Music::~Music() {}

int Music::loadMusic(std::string filename) {
  if (!audioDeviceAvailable()) {
    // Nothing will be played: only check that the file opens for streaming.
    sf::InputSoundFile file;
    return file.openFromFile(filename) ? 0 : -1;
  }
  if (!m_music) m_music = std::make_unique<sf::Music>();
  return m_music->openFromFile(filename) ? 0 : -1;
}

void Music::setLabel(std::string label) { m_label = std::move(label); }
std::string Music::getLabel() const { return m_label; }

void Music::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
  if (!m_music) return;
  m_music->play();
  m_music->setLoop(loop);
}

void Music::stop() {
  LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
  if (m_music) m_music->stop();
}

sf::SoundSource::Status Music::getStatus() const { return m_music ? m_music->getStatus() : sf::SoundSource::Stopped; }

}  // namespace vt
