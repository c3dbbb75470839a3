#pragma once

// One wall cell of a room file. Never changes after reading.
struct WallRecord {
  int kind;
  float x;
  float y;
  bool portalable;
  // A plain wall piece inside a solid block of wall (some two-by-two square of
  // wall cells holds it): drawn as solid wall rather than as a run of
  // horizontal or vertical pieces, which would look like a fence.
  bool in_block = false;
};
