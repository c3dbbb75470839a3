/*
 * Wraps one optional voice from the audio backend: loading creates it, and playing, stopping and
 * the status query pass through to it, or do nothing and answer STOPPED when there is none.
 */
#include "vantor/resources/Music.h"

#include <utility>

#include "vantor/core/LogManager.h"

namespace vt {

Music::Music() : m_label("[Undefined]") {}

Music::~Music() {}

int Music::loadMusic(std::string filename) {
  AudioBackend &audio = audioBackend();
  // Without a device nothing will be played: only check that the file opens.
  if (!audio.deviceAvailable()) return audio.checkFile(filename);
  std::unique_ptr<AudioVoice> voice = audio.openMusic(filename);
  if (voice == nullptr) return -1;
  // Replaced only once the new file has opened, so a failed reload returns -1 and keeps the
  // earlier voice.
  m_voice = std::move(voice);
  return 0;
}

void Music::setLabel(std::string label) { m_label = std::move(label); }

const std::string &Music::getLabel() const { return m_label; }

void Music::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
  if (m_voice) m_voice->play(loop);
}

void Music::stop() {
  LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
  if (m_voice) m_voice->stop();
}

SoundStatus Music::getStatus() const { return m_voice ? m_voice->getStatus() : STOPPED; }

}  // namespace vt
