#pragma once

// The number of sprites the game loads.
const int SPRITE_COUNT = 47;

// Loads every sprite, sound and the music the game uses, by label. Returns the
// number of sprites that did not load: the game cannot be shown without them,
// while a missing sound only stays silent.
int loadResources();
