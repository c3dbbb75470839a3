#include "SfmlAudio.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <alc.h>

#include "vantor/base/platform.h"
#include "vantor/core/LogManager.h"

namespace vt {

namespace {

SoundStatus toStatus(sf::SoundSource::Status status) {
  switch (status) {
    case sf::SoundSource::Playing:
      return PLAYING;
    case sf::SoundSource::Paused:
      return PAUSED;
    default:
      return STOPPED;
  }
}

// A sound effect: its samples and the voice that plays them.
class BufferVoice : public AudioVoice {
 public:
  bool load(const std::string &filename) {
    if (!m_buffer.loadFromFile(filename)) return false;
    m_sound.setBuffer(m_buffer);
    return true;
  }
  // The voice must let go of the buffer before the buffer is destroyed.
  ~BufferVoice() override { m_sound.resetBuffer(); }
  void play(bool loop) override {
    m_sound.play();
    m_sound.setLoop(loop);
  }
  void stop() override { m_sound.stop(); }
  SoundStatus getStatus() const override { return toStatus(m_sound.getStatus()); }

 private:
  sf::SoundBuffer m_buffer;
  sf::Sound m_sound;
};

// Music read from its file while it plays.
class StreamVoice : public AudioVoice {
 public:
  bool open(const std::string &filename) { return m_music.openFromFile(filename); }
  void play(bool loop) override {
    m_music.play();
    m_music.setLoop(loop);
  }
  void stop() override { m_music.stop(); }
  SoundStatus getStatus() const override { return toStatus(m_music.getStatus()); }

 private:
  sf::Music m_music;
};

}  // namespace

bool SfmlAudio::deviceAvailable() {
  // Opening the default device is the question the media library's audio
  // module would ask on its first sound; asked here once, it answers without
  // the library's error text for every voice and every frame. The audio
  // system's own libraries print their reasons straight to the standard
  // error stream: those lines go into the log instead.
  static const bool available = [] {
    bool opened = false;
    std::string said = platform::captureStandardError([&opened] {
      ALCdevice *device = alcOpenDevice(nullptr);
      opened = device != nullptr;
      if (opened) alcCloseDevice(device);
    });
    std::size_t start = 0;
    while (start < said.size()) {
      std::size_t end = said.find('\n', start);
      if (end == std::string::npos) end = said.size();
      if (end > start) LogManager::getInstance().writeLog("Audio: %s", said.substr(start, end - start).c_str());
      start = end + 1;
    }
    return opened;
  }();
  return available;
}

int SfmlAudio::checkFile(const std::string &filename) {
  sf::InputSoundFile file;
  return file.openFromFile(filename) ? 0 : -1;
}

std::unique_ptr<AudioVoice> SfmlAudio::loadSound(const std::string &filename) {
  auto voice = std::make_unique<BufferVoice>();
  if (!voice->load(filename)) return nullptr;
  return voice;
}

std::unique_ptr<AudioVoice> SfmlAudio::openMusic(const std::string &filename) {
  auto voice = std::make_unique<StreamVoice>();
  if (!voice->open(filename)) return nullptr;
  return voice;
}

}  // namespace vt
