#pragma once

#include <string>
#include <vector>

namespace vt {
class Object;
}

// The labels of every sprite the game loads, in loading order.
std::vector<std::string> spriteLabels();
// The number of sprites the game loads.
int spriteCount();

// Loads every sprite, sound and the music the game uses, by label. Returns the
// number of sprites that did not load: the game cannot be shown without them,
// while a missing sound only stays silent.
int loadResources();

// Shows the sprite loaded under label on object. The game starts only once
// every sprite of its table has loaded, so this fails only for a label the
// table lacks: setSprite has logged it, and the object keeps what it showed.
void showSprite(vt::Object &object, const std::string &label);
