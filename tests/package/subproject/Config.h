#pragma once

// The outside project's own Config.h: it must win over the engine's for this
// project's sources.
struct OutsideConfig {
  int lives = 3;
};
