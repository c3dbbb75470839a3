#include "ResourceManager.h"

#include <fstream>
#include <utility>

#include "LogManager.h"
#include "audioDevice.h"
#include "SpriteReader.h"

namespace vt {

ResourceManager::ResourceManager() : m_sound_count(0), m_music_count(0) {
  setType("ResourceManager");
}

ResourceManager::~ResourceManager() {}

ResourceManager &ResourceManager::getInstance() {
  static ResourceManager resource_manager;
  return resource_manager;
}

int ResourceManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("ResourceManager::startUp(): Already started.");
    return 0;
  }
  m_sprites.clear();
  m_sound_count = 0;
  m_music_count = 0;
  if (!audioDeviceAvailable())
    log.writeLog("ResourceManager::startUp(): Warning! No audio device can be opened: sound and music are off.");
  Manager::startUp();
  log.writeLog(5, "ResourceManager::startUp(): successfully started.");
  return 0;
}

void ResourceManager::shutDown() {
  m_sprites.clear();
  for (int i = 0; i < m_sound_count; i++) m_sound[i].stop();
  for (int i = 0; i < m_music_count; i++) m_music[i].stop();
  Manager::shutDown();
  LogManager::getInstance().writeLog(5, "ResourceManager::shutDown(): successfully stopped.");
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  auto fail = [&]() {
    log.writeLog("ResourceManager::loadSprite(): Sprite '%s' not loaded.", label.c_str());
    return -1;
  };
  if (static_cast<int>(m_sprites.size()) == MAX_SPRITES) {
    log.writeLog("ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is %d).", MAX_SPRITES);
    return fail();
  }
  log.writeLog("ResourceManager::loadSprite(): Loading sprite '%s'.", filename.c_str());
  std::ifstream file(filename, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
    return fail();
  }
  log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'.", filename.c_str());
  std::unique_ptr<Sprite> sprite = SpriteReader(file).read(label);
  if (sprite == nullptr) return fail();

  if (log.getLogLevel() >= 15) {
    const int width = sprite->getWidth();
    log.writeLog(15, "Sprite '%s' frames:", label.c_str());
    for (int k = 0; k < sprite->getFrameCount(); k++) {
      log.writeLog(15, "Frame %d:", k + 1);
      const std::string &characters = sprite->getFrame(k).getString();
      for (int r = 0; r < sprite->getHeight(); r++)
        log.writeLog(15, "\t%s", characters.substr(static_cast<std::size_t>(r * width), width).c_str());
    }
  }
  m_sprites.push_back(std::move(sprite));
  log.writeLog("ResourceManager::loadSprite(): Sprite '%s' loaded.", label.c_str());
  return 0;
}

Sprite *ResourceManager::getSprite(std::string label) const {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getSprite(): Looking for sprite '%s'.", label.c_str());
  for (const std::unique_ptr<Sprite> &sprite : m_sprites)
    if (sprite->getLabel() == label) return sprite.get();
  log.writeLog("ResourceManager::getSprite(): Warning! Sprite '%s' not found.", label.c_str());
  return nullptr;
}

int ResourceManager::loadSound(std::string filename, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (m_sound_count == MAX_SOUNDS) {
    log.writeLog("ResourceManager::loadSound(): Error! Unable to add more sounds (max is %d).", MAX_SOUNDS);
    return -1;
  }
  if (m_sound[m_sound_count].loadSound(filename) == -1) {
    log.writeLog("ResourceManager::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
    return -1;
  }
  m_sound[m_sound_count].setLabel(label);
  log.writeLog(1, "ResourceManager::loadSound(): Sound '%s' successfully loaded.", label.c_str());
  m_sound_count++;
  return 0;
}

Sound *ResourceManager::getSound(std::string label) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getSound(): Looking for sound '%s'.", label.c_str());
  for (int i = 0; i < m_sound_count; i++)
    if (m_sound[i].getLabel() == label) return &m_sound[i];
  log.writeLog("ResourceManager::getSound(): Warning! Sound '%s' not found.", label.c_str());
  return nullptr;
}

int ResourceManager::loadMusic(std::string filename, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (m_music_count == MAX_MUSICS) {
    log.writeLog("ResourceManager::loadMusic(): Error! Unable to add more musics (max is %d).", MAX_MUSICS);
    return -1;
  }
  if (label.empty()) {
    log.writeLog("ResourceManager::loadMusic(): Error! Must provide label for music.");
    return -1;
  }
  if (m_music[m_music_count].loadMusic(filename) == -1) {
    log.writeLog("ResourceManager::loadmusic(): Error! Cannot load music from file '%s'.", filename.c_str());
    return -1;
  }
  m_music[m_music_count].setLabel(label);
  log.writeLog(1, "ResourceManager::loadMusic(): Music '%s' successfully loaded.", label.c_str());
  m_music_count++;
  return 0;
}

Music *ResourceManager::getMusic(std::string label) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getMusic(): Looking for music '%s'.", label.c_str());
  for (int i = 0; i < m_music_count; i++)
    if (m_music[i].getLabel() == label) return &m_music[i];
  log.writeLog("ResourceManager::getMusic(): Warning! Music '%s' not found.", label.c_str());
  return nullptr;
}

}  // namespace vt
