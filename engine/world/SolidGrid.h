#pragma once
/// \file
/// The grid of solid objects behind collision queries.

#include <unordered_map>
#include <vector>

#include "vantor/base/Box.h"
#include "vantor/core/ObjectList.h"

namespace vt {

class Object;

/// Where the world's solid objects are: a uniform grid of cells over an area
/// (the world's boundary), each cell listing the solid objects whose world
/// boxes reach into it, so that a collision query looks at the objects near
/// the box asked about instead of at all of them. Objects beyond the area are
/// filed in its edge cells. The grid remembers the order in which objects were
/// filed and answers in that order.
class SolidGrid {
 public:
  /// Side of a cell, in world cells, unless the area is too large for it.
  static constexpr float CELL_SIZE = 2.0f;

  SolidGrid();
  /// Objects still filed forget their entries here.
  ~SolidGrid();
  SolidGrid(const SolidGrid &) = delete;
  SolidGrid &operator=(const SolidGrid &) = delete;

  /// Lays the grid over area and refiles every object in it.
  void setArea(Box area);
  /// Files object at its current world box, after every object filed so far.
  void insert(Object *object);
  /// Takes object out; nothing happens when it is not filed.
  void remove(const Object *object);
  /// Refiles object for the world box it is about to have; nothing happens
  /// when it is not filed.
  void move(const Object *object, Box new_world_box);
  /// Notes a change of what the objects are (such as their solidness) that
  /// collision answers may depend on.
  void touch();

  /// The filed objects other than object whose world boxes intersect box
  /// (edges included), in the order they were filed.
  ObjectList collisions(const Object *object, Box box) const;
  /// Asks the processor early for the object's entry, which a move of it
  /// reads (a hint: no effect on any answer).
  void prefetch(const Object *object) const;
  /// A number that changes with every change to the grid: collision answers
  /// stay the same while it does.
  unsigned long getVersion() const;

 private:
  struct Range {
    int first_column, last_column, first_row, last_row;
    bool operator==(const Range &other) const {
      return first_column == other.first_column && last_column == other.last_column &&
             first_row == other.first_row && last_row == other.last_row;
    }
  };
  // A filed object, its filing order, the cells it is filed in and its world
  // box as last told (its corner and extents).
  struct Entry {
    unsigned long ticket;
    Object *object;
    const SolidGrid *grid;
    Range range;
    float left, top, width, height;
  };
  // The object's entry in this grid, or null: found through the object's
  // own note of its entry when that is in this grid (no hashing on the
  // thousands of moves of a step), else looked up.
  Entry *entryOf(const Object *object);

  void place(Entry &entry, Box world_box);
  Range cellsOf(float left, float top, float width, float height) const;
  int cellOf(float value, float origin, float size, int count) const;
  std::vector<Entry *> &cell(int column, int row);
  void file(Entry *entry);
  void unfile(const Entry *entry);

  Vector m_origin;
  float m_cell_width;
  float m_cell_height;
  int m_columns;
  int m_rows;
  // Each cell's entries in filing order. Entries live in m_entries, whose
  // nodes stay where they are.
  std::vector<std::vector<Entry *>> m_cells;
  std::unordered_map<const Object *, Entry> m_entries;
  // The node of the entry removed last, kept for the next insert.
  std::unordered_map<const Object *, Entry>::node_type m_spare;
  unsigned long m_next_ticket;
  unsigned long m_version;
  // Scratch for collisions(): the entries met in the cells of a query.
  mutable std::vector<const Entry *> m_candidates;
};

}  // namespace vt
