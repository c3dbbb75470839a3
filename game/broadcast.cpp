/*
 * Forwards events to the world manager and sound labels to the resource manager, ignoring labels
 * that yield no sound.
 */
#include "broadcast.h"

#include "ResourceManager.h"
#include "Sound.h"
#include "WorldManager.h"

void broadcast(const vt::Event &event) { vt::WorldManager::getInstance().onEvent(&event); }

void playSound(const std::string &label) {
  vt::Sound *sound = vt::ResourceManager::getInstance().getSound(label);
  if (sound != nullptr) sound->play(false);
}
