#pragma once
/// \file
/// The resource manager: sprites, sounds and music by label.

#include <memory>
#include <string>
#include <vector>

#include "vantor/core/Manager.h"
#include "vantor/resources/Music.h"
#include "vantor/resources/Sound.h"
#include "vantor/resources/Sprite.h"

namespace vt {

/// Most sprites the resource manager holds.
const int MAX_SPRITES = 1000;
/// Most sounds the resource manager holds.
const int MAX_SOUNDS = 100;
/// Most pieces of music the resource manager holds.
const int MAX_MUSICS = 50;

/// The one store of sprites, sounds and music, each loaded once under a label
/// and found by it afterwards. Entries only fill from the front; labels need not
/// be unique (a lookup finds the first loaded).
class ResourceManager : public Manager {
 public:
  /// The one resource manager, created on first use.
  static ResourceManager &getInstance();
  /// Deletes the sprites still loaded.
  ~ResourceManager() override;

  /// Starts with no resources; 0.
  int startUp() override;
  /// Deletes the sprites and stops every sound and music (which stay loaded).
  void shutDown() override;

  /// 0 when the sprite file was read and stored under label; -1 otherwise,
  /// with nothing stored.
  [[nodiscard]] int loadSprite(std::string filename, std::string label);
  /// The first sprite loaded under label, or null.
  Sprite *getSprite(std::string label) const;

  /// Loads a sound file (WAV, OGG or FLAC) under label; 0, or -1 when the label
  /// is empty (the file is then not read), the file cannot be read or
  /// MAX_SOUNDS are loaded.
  [[nodiscard]] int loadSound(std::string filename, std::string label);
  /// The first sound loaded under label, or null.
  Sound *getSound(std::string label);
  /// Opens a music file under label (it streams from the file while it plays);
  /// 0, or -1 when the label is empty (the file is then not opened), the file
  /// cannot be opened or MAX_MUSICS are loaded.
  [[nodiscard]] int loadMusic(std::string filename, std::string label);
  /// The first music loaded under label, or null.
  Music *getMusic(std::string label);

 private:
  ResourceManager();

  std::vector<std::unique_ptr<Sprite>> m_sprites;
  Sound m_sound[MAX_SOUNDS];
  int m_sound_count;
  Music m_music[MAX_MUSICS];
  int m_music_count;
};

}  // namespace vt
