/*
 * Wraps one optional voice that plays a decoded sound effect; the calls that play, stop or query
 * it are forwarded only when a load has created that voice.
 */
#include "vantor/resources/Sound.h"

#include <utility>

#include "vantor/core/LogManager.h"

namespace vt {

// A placeholder until setLabel(); the resource manager sets the real label after a successful
// load.
Sound::Sound() : m_label("[Undefined]") {}

Sound::~Sound() {}

int Sound::loadSound(std::string filename) {
  AudioBackend &audio = audioBackend();
  // Without a device nothing will be played: only check that the file decodes.
  if (!audio.deviceAvailable()) return audio.checkFile(filename);
  std::unique_ptr<AudioVoice> voice = audio.loadSound(filename);
  if (voice == nullptr) return -1;
  m_voice = std::move(voice);
  return 0;
}

void Sound::setLabel(std::string label) { m_label = std::move(label); }

const std::string &Sound::getLabel() const { return m_label; }

void Sound::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  if (m_voice) m_voice->play(loop);
}

void Sound::stop() {
  if (m_voice) m_voice->stop();
}

// PAUSED can only come from the voice itself.
SoundStatus Sound::getStatus() const { return m_voice ? m_voice->getStatus() : STOPPED; }

}  // namespace vt
