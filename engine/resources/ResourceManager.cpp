/*
 * Keeps sprites in a growing vector, and sounds and music in fixed arrays with a count of the
 * entries in use. A load checks that the manager is started and has room, lets SpriteReader or the
 * audio object read the file, and makes the entry visible to lookups only once that has succeeded.
 * Lookups scan from the front and compare labels. Sounds and music share loadAudio() and
 * findAudio(), with AudioKind supplying the words for their log messages.
 */
#include "vantor/resources/ResourceManager.h"

#include <fstream>
#include <utility>

#include "vantor/core/LogManager.h"
#include "vantor/resources/SpriteReader.h"
#include "vantor/resources/audioDevice.h"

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
  // Resetting the counts is what empties the audio tables: the entries stay where they are,
  // lookups no longer reach them, and the next load starts again at index 0.
  m_sound_count = 0;
  m_music_count = 0;
  // A missing device is only a warning: startup still succeeds, and audio loads go on to check
  // their files.
  if (!audioDeviceAvailable())
    log.writeLog("ResourceManager::startUp(): Warning! No audio device can be opened: sound and music are off.");
  Manager::startUp();
  log.writeLog(5, "ResourceManager::startUp(): successfully started.");
  return 0;
}

void ResourceManager::shutDown() {
  // Destroys the sprites, so pointers handed out by getSprite() dangle from here on.
  m_sprites.clear();
  // The counts are kept, so getSound() and getMusic() still find their entries after a shutdown,
  // until the next startUp() resets them.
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
  // The shared ending of the failures below: each logs its own reason first, then this adds the
  // label and gives the -1 to return.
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

  // Tested once up front so that the row strings are not built when the level would not show them.
  if (log.getLogLevel() >= 15) {
    const int width = sprite->getWidth();
    log.writeLog(15, "Sprite '%s' frames:", label.c_str());
    for (int k = 0; k < sprite->getFrameCount(); k++) {
      log.writeLog(15, "Frame %d:", k + 1);
      // The rows lie end to end in one string: with a width of 4, row 2 is the 4 characters
      // starting at index 8.
      const std::string &characters = sprite->getFrame(k).getString();
      for (int r = 0; r < sprite->getHeight(); r++)
        log.writeLog(15, "\t%s", characters.substr(static_cast<std::size_t>(r * width), width).c_str());
    }
  }
  // Stored behind the earlier sprites, so a repeated label leaves the first one the one that is
  // found. The vector may move its pointers as it grows, but the sprites themselves stay put and
  // pointers from getSprite() remain valid.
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

namespace {

// What tells sounds from music in the one way both are loaded and found.
struct AudioKind {
  const char *noun;    // "sound", "music"
  const char *plural;  // in the message of a full table
  const char *noun_capitalised;
  const char *load_name;  // "loadSound"
  // The music's load failure has always been logged under this spelling.
  const char *failure_name;
  const char *get_name;  // "getSound"
};

const AudioKind SOUND_KIND{"sound", "sounds", "Sound", "loadSound", "loadSound", "getSound"};
const AudioKind MUSIC_KIND{"music", "musics", "Music", "loadMusic", "loadmusic", "getMusic"};

// Loads filename into the next free entry of table (count used, most max)
// under label; load() opens the file into an entry.
template <class Entry, class Load>
int loadAudio(const AudioKind &kind, Entry *table, int &count, int max, const std::string &filename,
              const std::string &label, Load load) {
  LogManager &log = LogManager::getInstance();
  if (count == max) {
    log.writeLog("ResourceManager::%s(): Error! Unable to add more %s (max is %d).", kind.load_name, kind.plural, max);
    return -1;
  }
  // An entry without a label could never be asked for again.
  if (label.empty()) {
    log.writeLog("ResourceManager::%s(): Error! Must provide label for %s.", kind.load_name, kind.noun);
    return -1;
  }
  // The entry at index count is still outside the range that lookups scan. When the load fails,
  // count stays as it is and the next load tries the same entry again.
  if (load(table[count], filename) == -1) {
    log.writeLog("ResourceManager::%s(): Error! Cannot load %s from file '%s'.", kind.failure_name, kind.noun,
                 filename.c_str());
    return -1;
  }
  table[count].setLabel(label);
  log.writeLog(1, "ResourceManager::%s(): %s '%s' successfully loaded.", kind.load_name, kind.noun_capitalised,
               label.c_str());
  // Publishes the entry, after its label is set: with count 3, index 3 was just filled and a
  // lookup now scans indices 0 to 3.
  count++;
  return 0;
}

// Returns a pointer into the manager's own array, which never moves, so it stays valid as more
// entries are loaded. The caller must not delete it.
template <class Entry>
Entry *findAudio(const AudioKind &kind, Entry *table, int count, const std::string &label) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::%s(): Looking for %s '%s'.", kind.get_name, kind.noun, label.c_str());
  for (int i = 0; i < count; i++)
    if (table[i].getLabel() == label) return &table[i];
  log.writeLog("ResourceManager::%s(): Warning! %s '%s' not found.", kind.get_name, kind.noun_capitalised,
               label.c_str());
  return nullptr;
}

}  // namespace

int ResourceManager::loadSound(std::string filename, std::string label) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  // The lambda lets the shared template call the loader of this entry type, since Sound and Music
  // name theirs differently.
  return loadAudio(SOUND_KIND, m_sound, m_sound_count, MAX_SOUNDS, filename, label,
                   [](Sound &sound, const std::string &file) { return sound.loadSound(file); });
}

// Unlike loading, a lookup does not ask whether the manager is started.
Sound *ResourceManager::getSound(std::string label) { return findAudio(SOUND_KIND, m_sound, m_sound_count, label); }

int ResourceManager::loadMusic(std::string filename, std::string label) {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  return loadAudio(MUSIC_KIND, m_music, m_music_count, MAX_MUSICS, filename, label,
                   [](Music &music, const std::string &file) { return music.loadMusic(file); });
}

Music *ResourceManager::getMusic(std::string label) { return findAudio(MUSIC_KIND, m_music, m_music_count, label); }

}  // namespace vt
