#include "ResourceManager.h"

#include <fstream>
#include <new>

#include "LogManager.h"
#include "audioDevice.h"
#include "spriteLoader.h"

namespace vt {

namespace {

// The colour words of a sprite file's "color" key: the named colours, and
// "default" for white.
bool spriteColorFromName(const std::string &name, Color &color) {
  if (name != "default") return colorFromName(name, color);
  color = WHITE;
  return true;
}

}  // namespace

ResourceManager::ResourceManager() : m_p_sprite{}, m_sprite_count(0), m_sound_count(0), m_music_count(0) {
  setType("ResourceManager");
}

// Sprites are deleted by shutDown() only; sounds and music go with the manager.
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
  m_sprite_count = 0;
  m_sound_count = 0;
  m_music_count = 0;
  if (!audioDeviceAvailable())
    log.writeLog("ResourceManager::startUp(): Warning! No audio device can be opened: sound and music are off.");
  Manager::startUp();
  log.writeLog(5, "ResourceManager::startUp(): successfully started.");
  return 0;
}

void ResourceManager::shutDown() {
  for (int i = 0; i < m_sprite_count; i++) {
    delete m_p_sprite[i];
    m_p_sprite[i] = nullptr;
  }
  m_sprite_count = 0;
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
  Sprite *p_sprite = nullptr;
  std::ifstream file;
  auto fail = [&]() {
    delete p_sprite;
    if (file.is_open()) file.close();
    log.writeLog("ResourceManager::loadSprite(): Sprite '%s' not loaded.", label.c_str());
    return -1;
  };

  if (m_sprite_count == MAX_SPRITES) {
    log.writeLog("ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is %d).", MAX_SPRITES);
    return fail();
  }
  log.writeLog("ResourceManager::loadSprite(): Loading sprite '%s'.", filename.c_str());
  file.open(filename, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
    return fail();
  }
  log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'.", filename.c_str());
  sprite_line_number = 0;

  // HEADER
  std::vector<std::string> header = readData(file, "HEADER");
  if (header.empty()) return fail();
  const char *const required[] = {"frames", "width", "height"};
  int values[3];
  for (int i = 0; i < 3; i++) values[i] = matchLineInt(header, required[i]);
  for (int i = 0; i < 3; i++) {
    if (values[i] == -1) {
      log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in header.", required[i]);
      return fail();
    }
  }
  const int frames = values[0], width = values[1], height = values[2];

  std::string color_name = matchLineStr(header, "color");
  if (color_name.empty()) {
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "color");
    color_name = "default";
  }
  std::string transparency_text = matchLineStr(header, "transparency");
  char transparency = 0;
  if (!transparency_text.empty())
    transparency = transparency_text[0];
  else
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "transparency");
  int slowdown = matchLineInt(header, "slowdown");
  if (slowdown == -1) {
    log.writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", "slowdown");
    slowdown = 0;
  }
  if (!header.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused HEADER lines:");
    for (const std::string &line : header) log.writeLog(1, "\t'%s'", line.c_str());
    sprite_line_number += static_cast<int>(header.size());
  }
  log.writeLog(5, "\t      Frames: %d", frames);
  log.writeLog(5, "\t       Width: %d", width);
  log.writeLog(5, "\t      Height: %d", height);
  log.writeLog(5, "\t    Slowdown: %d", slowdown);
  if (transparency != 0)
    log.writeLog(5, "\tTransparency: %c", transparency);
  else
    log.writeLog(5, "\tTransparency: (none)");
  log.writeLog(5, "\t       Color: %s", color_name.c_str());

  // BODY
  std::vector<std::string> body = readData(file, "BODY");
  if (body.empty()) return fail();
  // Every frame takes at least its "end" line, so a body can never fill more
  // frames than it has lines: a huge "frames" value gets no huge storage.
  int capacity = frames < static_cast<int>(body.size()) ? frames : static_cast<int>(body.size());
  p_sprite = new (std::nothrow) Sprite(capacity);
  if (p_sprite == nullptr) {
    log.writeLog("ResourceManager::loadSprite(): Error! Unable to create Sprite.");
    return fail();
  }
  p_sprite->setWidth(width);
  p_sprite->setHeight(height);
  p_sprite->setSlowdown(slowdown);
  p_sprite->setTransparency(transparency);
  Color color = WHITE;
  if (!spriteColorFromName(color_name, color)) {
    log.writeLog("ResourceManager::loadSprite(): Error! Unrecognized color '%s'.", color_name.c_str());
    log.writeLog("  Valid colors are: black, red, green, yellow,");
    log.writeLog("                    blue, magenta, cyan and white.");
    return fail();
  }
  p_sprite->setColor(color);

  sprite_line_number--;
  for (int i = 0; i < frames; i++) {
    Frame frame = parseFrame(body, width, height);
    if (frame.getString().empty()) {
      log.writeLog("ResourceManager::loadSprite(): Error! No frame data to add.");
      return fail();
    }
    if (p_sprite->insertFrame(frame) != 0) {
      log.writeLog("ResourceManager::loadSprite(): Error! Cannot add Frame.");
      log.writeLog("\tFramecount is %d, max is %d", p_sprite->getFrameCount() + 1, frames);
      return fail();
    }
  }
  sprite_line_number++;
  if (!body.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Error! Extra BODY:");
    for (const std::string &line : body) {
      log.writeLog("\tline %d: %s", sprite_line_number, line.c_str());
      sprite_line_number++;
    }
    return fail();
  }

  // FOOTER
  std::vector<std::string> footer = readData(file, "FOOTER");
  if (footer.empty()) return fail();
  std::string version = matchLineStr(footer, "version");
  if (version.empty()) {
    log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in FOOTER (line %d).", "version",
                 sprite_line_number);
    return fail();
  }
  if (!footer.empty()) {
    log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused FOOTER lines:");
    for (const std::string &line : footer) log.writeLog(1, "\t'%s'", line.c_str());
  }

  p_sprite->setLabel(label);
  m_p_sprite[m_sprite_count] = p_sprite;
  m_sprite_count++;

  if (log.getLogLevel() >= 15) {
    log.writeLog(15, "Sprite '%s' frames:", label.c_str());
    for (int k = 0; k < p_sprite->getFrameCount(); k++) {
      log.writeLog(15, "Frame %d:", k + 1);
      std::string characters = p_sprite->getFrame(k).getString();
      for (int r = 0; r < height; r++)
        log.writeLog(15, "\t%s", characters.substr(static_cast<std::size_t>(r * width), width).c_str());
    }
  }
  log.writeLog("ResourceManager::loadSprite(): Sprite '%s' loaded.", label.c_str());
  file.close();
  return 0;
}

Sprite *ResourceManager::getSprite(std::string label) const {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getSprite(): Looking for sprite '%s'.", label.c_str());
  for (int i = 0; i < m_sprite_count; i++)
    if (m_p_sprite[i] != nullptr && m_p_sprite[i]->getLabel() == label) return m_p_sprite[i];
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
