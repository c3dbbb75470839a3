#pragma once

// The way the hero last walked: where a sword stroke goes and a cube is put down.
enum Facing : int {
  FACING_LEFT = 0,
  FACING_RIGHT = 1,
  FACING_UP = 2,
  FACING_DOWN = 3,
};
