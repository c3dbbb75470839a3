#include "resources.h"

#include <string>

#include "Object.h"
#include "ResourceManager.h"

namespace {

const char *const WALL_SPRITES[][2] = {
    {"h_1", "h_1.txt"},
    {"v_1", "v_1.txt"},
    {"n_1", "n_1.txt"},
    {"water_tile", "water.txt"},
    {"fizzler", "fizzler.txt"},
    {"fizzler-v", "fizzler-v.txt"},
    {"door_locked_v", "door_v_locked.txt"},
    {"door_locked_h", "door_h_locked.txt"},
    {"door_v", "door_v.txt"},
    {"door_h", "door_h.txt"},
    {"h_1_p", "h_1_p.txt"},
    {"v_1_p", "v_1_p.txt"},
    {"n_1_p", "n_1_p.txt"},
};

const char *const SPRITES[] = {
    "blue-portal", "red-portal", "bullet",    "red-bullet", "chest",     "hero-up",           "hero-down",
    "hero-left",   "hero-right", "hero-dead", "key",        "turret",    "arrow-u",           "arrow-d",
    "arrow-l",     "arrow-r",    "button-on", "button-off", "cube",      "monster",           "breakable",
    "exitdoor",    "animated-exitdoor",       "orbicon",    "orbicon-collected",              "pu-portals",
    "pu-sword",    "sword-u",    "sword-d",   "sword-l",    "sword-r",   "empty",             "gameover",
    "gamestart",
};

const char *const SOUNDS[] = {"breakable", "equip-sword", "equip-orb",        "sword-slash",       "arrow-shoot",
                              "win",       "keys",        "blue-portal-open", "blue-portal-shoot", "blocked"};

bool isSwordStroke(const std::string &label) { return label.compare(0, 6, "sword-") == 0; }

}  // namespace

static_assert(sizeof(WALL_SPRITES) / sizeof(WALL_SPRITES[0]) + sizeof(SPRITES) / sizeof(SPRITES[0]) == SPRITE_COUNT,
              "SPRITE_COUNT counts every sprite of the tables");

int loadResources() {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  int missing = 0;
  for (const auto &wall : WALL_SPRITES)
    if (resources.loadSprite(std::string("sprites/walls/") + wall[1], wall[0]) != 0) missing++;
  for (const char *label : SPRITES) {
    std::string file = "sprites/" + std::string(label) + (isSwordStroke(label) ? ".txt" : "-spr.txt");
    if (resources.loadSprite(file, label) != 0) missing++;
  }
  // A sound or the music that does not load only stays silent; the manager
  // has logged why.
  for (const char *label : SOUNDS) static_cast<void>(resources.loadSound("sounds/" + std::string(label) + ".wav", label));
  static_cast<void>(resources.loadMusic("sounds/game-music.wav", "game-music"));
  return missing;
}

void showSprite(vt::Object &object, const std::string &label) { static_cast<void>(object.setSprite(label)); }
