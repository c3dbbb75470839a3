#include "vantor/world/SolidGrid.h"

#include <algorithm>

#include "vantor/world/Object.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

// However large the area, the grid has at most this many cells along a side:
// its cells grow instead.
const int MAX_CELLS_PER_SIDE = 1024;

// The same test as boxIntersectsBox() on the same numbers, edges included,
// written out so that the walk over the candidates calls nothing.
bool extentsOverlap(float a_start, float a_extent, float b_start, float b_extent) {
  return (b_start <= a_start && a_start <= b_start + b_extent) || (a_start <= b_start && b_start <= a_start + a_extent);
}

}  // namespace

SolidGrid::SolidGrid()
    : m_cell_width(CELL_SIZE), m_cell_height(CELL_SIZE), m_columns(1), m_rows(1), m_cells(1), m_next_ticket(0),
      m_version(0) {}

void SolidGrid::setArea(Box area) {
  // Objects stand on whole cells with boxes reaching half a cell each way:
  // a grid shifted by half a cell holds such a box in one of its cells.
  m_origin = area.getCorner() - Vector(0.5f, 0.5f);
  auto lay = [](float extent, float &size, int &count) {
    size = SolidGrid::CELL_SIZE;
    if (!(extent > 0)) extent = 0;  // nothing, or not a number
    if (extent / size > MAX_CELLS_PER_SIDE) size = extent / MAX_CELLS_PER_SIDE;
    count = static_cast<int>(extent / size) + 1;
    if (count > MAX_CELLS_PER_SIDE + 1) count = MAX_CELLS_PER_SIDE + 1;
  };
  lay(area.getHorizontal(), m_cell_width, m_columns);
  lay(area.getVertical(), m_cell_height, m_rows);
  m_cells.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), std::vector<Entry *>());
  // Refiled in filing order, so that every cell lists its entries in it.
  std::vector<Entry *> entries;
  for (auto &pair : m_entries) entries.push_back(&pair.second);
  std::sort(entries.begin(), entries.end(), [](const Entry *a, const Entry *b) { return a->ticket < b->ticket; });
  for (Entry *entry : entries) {
    entry->range = cellsOf(entry->left, entry->top, entry->width, entry->height);
    file(entry);
  }
  m_version++;
}

int SolidGrid::cellOf(float value, float origin, float size, int count) const {
  float cell = (value - origin) / size;
  // Beyond the area, or not a number: the edge cells.
  if (!(cell >= 0)) return 0;
  if (cell >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(cell);
}

SolidGrid::Range SolidGrid::cellsOf(float left, float top, float width, float height) const {
  return Range{cellOf(left, m_origin.getX(), m_cell_width, m_columns),
               cellOf(left + width, m_origin.getX(), m_cell_width, m_columns),
               cellOf(top, m_origin.getY(), m_cell_height, m_rows),
               cellOf(top + height, m_origin.getY(), m_cell_height, m_rows)};
}

std::vector<SolidGrid::Entry *> &SolidGrid::cell(int column, int row) {
  return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
}

void SolidGrid::file(Entry *entry) {
  const Range &r = entry->range;
  for (int row = r.first_row; row <= r.last_row; row++) {
    for (int column = r.first_column; column <= r.last_column; column++) {
      std::vector<Entry *> &entries = cell(column, row);
      // Kept in filing order: a new entry goes last, a moved one back to its place.
      auto at = std::upper_bound(entries.begin(), entries.end(), entry->ticket,
                                 [](unsigned long ticket, const Entry *e) { return ticket < e->ticket; });
      entries.insert(at, entry);
    }
  }
}

void SolidGrid::unfile(const Entry *entry) {
  const Range &r = entry->range;
  for (int row = r.first_row; row <= r.last_row; row++) {
    for (int column = r.first_column; column <= r.last_column; column++) {
      std::vector<Entry *> &entries = cell(column, row);
      auto found = std::find(entries.begin(), entries.end(), entry);
      if (found != entries.end()) entries.erase(found);
    }
  }
}

void SolidGrid::place(Entry &entry, Box world_box) {
  entry.left = world_box.getCorner().getX();
  entry.top = world_box.getCorner().getY();
  entry.width = world_box.getHorizontal();
  entry.height = world_box.getVertical();
  entry.range = cellsOf(entry.left, entry.top, entry.width, entry.height);
}

SolidGrid::~SolidGrid() {
  for (auto &pair : m_entries)
    if (pair.second.object->m_grid_entry == &pair.second) pair.second.object->m_grid_entry = nullptr;
}

SolidGrid::Entry *SolidGrid::entryOf(const Object *object) {
  Entry *noted = static_cast<Entry *>(object->m_grid_entry);
  if (noted != nullptr && noted->grid == this) return noted;
  auto found = m_entries.find(object);
  return found == m_entries.end() ? nullptr : &found->second;
}

void SolidGrid::insert(Object *object) {
  remove(object);
  Entry *made;
  if (!m_spare.empty()) {
    m_spare.key() = object;
    made = &m_entries.insert(std::move(m_spare)).position->second;
  } else {
    made = &m_entries[object];
  }
  Entry &entry = *made;
  entry.ticket = m_next_ticket++;
  entry.object = object;
  entry.grid = this;
  object->m_grid_entry = &entry;
  place(entry, getWorldBox(object));
  file(&entry);
  m_version++;
}

void SolidGrid::remove(const Object *object) {
  Entry *entry = entryOf(object);
  if (entry == nullptr) return;
  unfile(entry);
  if (object->m_grid_entry == entry) object->m_grid_entry = nullptr;
  // The node is kept for the next insert: an object refiled (a new box) or
  // replaced by another goes without a free and a new allocation.
  m_spare = m_entries.extract(object);
  m_version++;
}

void SolidGrid::move(const Object *object, Box new_world_box) {
  Entry *found = entryOf(object);
  if (found == nullptr) return;
  m_version++;
  Entry &entry = *found;
  Range before = entry.range;
  place(entry, new_world_box);
  if (entry.range == before) return;
  Range after = entry.range;
  entry.range = before;
  unfile(&entry);
  entry.range = after;
  file(&entry);
}

void SolidGrid::prefetch(const Object *object) const {
  if (object->m_grid_entry != nullptr) __builtin_prefetch(object->m_grid_entry);
}

void SolidGrid::touch() { m_version++; }

unsigned long SolidGrid::getVersion() const { return m_version; }

ObjectList SolidGrid::collisions(const Object *object, Box box) const {
  float left = box.getCorner().getX(), top = box.getCorner().getY();
  float width = box.getHorizontal(), height = box.getVertical();
  Range range = cellsOf(left, top, width, height);
  m_candidates.clear();
  for (int row = range.first_row; row <= range.last_row; row++) {
    for (int column = range.first_column; column <= range.last_column; column++) {
      const std::vector<Entry *> &entries =
          m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
      m_candidates.insert(m_candidates.end(), entries.begin(), entries.end());
    }
  }
  // Objects reaching into several of the cells are met once in each.
  if (!(range.first_row == range.last_row && range.first_column == range.last_column)) {
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const Entry *a, const Entry *b) { return a->ticket < b->ticket; });
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
  }
  ObjectList found;
  for (const Entry *e : m_candidates)
    if (e->object != object && extentsOverlap(e->left, e->width, left, width) &&
        extentsOverlap(e->top, e->height, top, height))
      found.insert(e->object);
  return found;
}

}  // namespace vt
