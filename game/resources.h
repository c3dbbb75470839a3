#pragma once

// Loads every sprite, sound and the music the game uses, by label.
void loadResources();
