#pragma once

// One wall cell of a room file. Never changes after reading.
struct WallRecord {
  int kind;
  float x;
  float y;
  bool portalable;
};
