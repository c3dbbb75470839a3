#pragma once

#include "Object.h"

// Wall kinds, as read from a room file.
const int WALL_HORIZONTAL = 0;
const int WALL_VERTICAL = 1;
const int WALL_OTHER = 2;
const int WALL_WATER = 3;
const int WALL_FIZZLER = 4;
const int WALL_FIZZLER_V = 5;

// A wall piece, water tile or fizzler field. Walls have no behaviour: the
// objects that meet them decide what happens by their type and kind.
class Wall : public vt::Object {
 public:
  explicit Wall(bool portalable);
  ~Wall() override;

  // Sets sprite, and for water and fizzlers type, solidness and altitude.
  void setKind(int kind);
  // A plain piece inside a block of wall shows as solid wall whatever its
  // kind; call before setKind().
  void setInBlock(bool in_block);
  int getKind() const;
  bool isPortalable() const;

 private:
  int m_kind;
  bool m_portalable;
  bool m_in_block;
};
