#pragma once

#include <string>

#include "Manager.h"
#include "Music.h"
#include "Sound.h"
#include "Sprite.h"

namespace vt {

const int MAX_SPRITES = 1000;
const int MAX_SOUNDS = 100;
const int MAX_MUSICS = 50;

/// The one store of sprites, sounds and music, each loaded once under a label
/// and found by it afterwards. Entries only fill from the front; labels need not
/// be unique (a lookup finds the first loaded).
class ResourceManager : public Manager {
 public:
  static ResourceManager &getInstance();
  ~ResourceManager() override;

  int startUp() override;
  /// Deletes the sprites and stops every sound and music (which stay loaded).
  void shutDown() override;

  /// 0 when the sprite file was read and stored under label; -1 otherwise,
  /// with nothing stored.
  int loadSprite(std::string filename, std::string label);
  Sprite *getSprite(std::string label) const;

  int loadSound(std::string filename, std::string label);
  Sound *getSound(std::string label);
  int loadMusic(std::string filename, std::string label);
  Music *getMusic(std::string label);

 private:
  ResourceManager();

  Sprite *m_p_sprite[MAX_SPRITES];
  int m_sprite_count;
  Sound m_sound[MAX_SOUNDS];
  int m_sound_count;
  Music m_music[MAX_MUSICS];
  int m_music_count;
};

}  // namespace vt
