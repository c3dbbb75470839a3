/*
 * Loads the game's sprites, sounds and music from fixed tables and shows sprites by label. The
 * engine's resource manager holds what was loaded, so loadResources() has to run before
 * showSprite() can find a label. Labels are plain strings: one used elsewhere in the game must
 * match its table entry exactly.
 */
#include "resources.h"

#include <iterator>
#include <string>

#include "Object.h"
#include "ResourceManager.h"

namespace {

// Every sprite the game loads, in loading order: its label and its file under
// sprites/. The data checker (tools/datacheck) reads this table as well, so
// each entry stays one {"label", "file"} pair.
const char *const SPRITES[][2] = {
    {"h_1", "walls/h_1.txt"},
    {"v_1", "walls/v_1.txt"},
    {"n_1", "walls/n_1.txt"},
    {"water_tile", "walls/water.txt"},
    {"fizzler", "walls/fizzler.txt"},
    {"fizzler-v", "walls/fizzler-v.txt"},
    {"door_locked_v", "walls/door_v_locked.txt"},
    {"door_locked_h", "walls/door_h_locked.txt"},
    {"door_v", "walls/door_v.txt"},
    {"door_h", "walls/door_h.txt"},
    {"h_1_p", "walls/h_1_p.txt"},
    {"v_1_p", "walls/v_1_p.txt"},
    {"n_1_p", "walls/n_1_p.txt"},
    {"blue-portal", "blue-portal-spr.txt"},
    {"red-portal", "red-portal-spr.txt"},
    {"bullet", "bullet-spr.txt"},
    {"red-bullet", "red-bullet-spr.txt"},
    {"chest", "chest-spr.txt"},
    {"hero-up", "hero-up-spr.txt"},
    {"hero-down", "hero-down-spr.txt"},
    {"hero-left", "hero-left-spr.txt"},
    {"hero-right", "hero-right-spr.txt"},
    {"hero-dead", "hero-dead-spr.txt"},
    {"key", "key-spr.txt"},
    {"turret", "turret-spr.txt"},
    {"arrow-u", "arrow-u-spr.txt"},
    {"arrow-d", "arrow-d-spr.txt"},
    {"arrow-l", "arrow-l-spr.txt"},
    {"arrow-r", "arrow-r-spr.txt"},
    {"button-on", "button-on-spr.txt"},
    {"button-off", "button-off-spr.txt"},
    {"cube", "cube-spr.txt"},
    {"monster", "monster-spr.txt"},
    {"breakable", "breakable-spr.txt"},
    {"exitdoor", "exitdoor-spr.txt"},
    {"animated-exitdoor", "animated-exitdoor-spr.txt"},
    {"orbicon", "orbicon-spr.txt"},
    {"orbicon-collected", "orbicon-collected-spr.txt"},
    {"pu-portals", "pu-portals-spr.txt"},
    {"pu-sword", "pu-sword-spr.txt"},
    {"sword-u", "sword-u.txt"},
    {"sword-d", "sword-d.txt"},
    {"sword-l", "sword-l.txt"},
    {"sword-r", "sword-r.txt"},
    {"empty", "empty-spr.txt"},
    {"gameover", "gameover-spr.txt"},
    {"gamestart", "gamestart-spr.txt"},
};

// Each label is also the file's name: "keys" is read from sounds/keys.wav.
const char *const SOUNDS[] = {"breakable", "equip-sword", "equip-orb",        "sword-slash",       "arrow-shoot",
                              "win",       "keys",        "blue-portal-open", "blue-portal-shoot", "blocked"};

}  // namespace

std::vector<std::string> spriteLabels() {
  std::vector<std::string> labels;
  // The first string of a pair is the label, the second the file.
  for (const auto &sprite : SPRITES) labels.push_back(sprite[0]);
  return labels;
}

// Counts pairs, not strings, so it follows the table when an entry is added. main() sets it beside
// the number missing in its error message.
int spriteCount() { return static_cast<int>(std::size(SPRITES)); }

int loadResources() {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  int missing = 0;
  // A failure does not end the loop, so the result is the full number missing: two unreadable
  // files give 2, and main() starts no game for anything above 0. The entry "h_1" is read from
  // sprites/walls/h_1.txt.
  for (const auto &sprite : SPRITES)
    if (resources.loadSprite(std::string("sprites/") + sprite[1], sprite[0]) != 0) missing++;
  // A sound or the music that does not load only stays silent; the manager
  // has logged why.
  for (const char *label : SOUNDS) static_cast<void>(resources.loadSound("sounds/" + std::string(label) + ".wav", label));
  // Only loaded here, not started, and a failure leaves the returned count alone.
  static_cast<void>(resources.loadMusic("sounds/game-music.wav", "game-music"));
  return missing;
}

// The cast drops setSprite's result on purpose, so callers get no sign of an unknown label beyond
// the log.
void showSprite(vt::Object &object, const std::string &label) { static_cast<void>(object.setSprite(label)); }
