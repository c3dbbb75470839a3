/*
 * Looks the label up on each call; a null result stays silent.
 */
#include "sound.h"

#include "ResourceManager.h"
#include "Sound.h"

void playSound(const std::string &label) {
  vt::Sound *sound = vt::ResourceManager::getInstance().getSound(label);
  if (sound != nullptr) sound->play(false);
}
