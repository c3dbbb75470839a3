/*
 * Stores object pointers in one malloc'd array that doubles when full. Since the items are plain
 * pointers, they are moved and copied as raw memory. A failed allocation never throws: it shows as
 * -1 from insert(), or as an empty list after a copy.
 */
#include "vantor/core/ObjectList.h"

#include <cstdlib>
#include <cstring>

namespace vt {

ObjectList::ObjectList() : m_count(0), m_capacity(1), m_items(nullptr) {
  m_items = static_cast<Object **>(std::malloc(sizeof(Object *)));
  if (m_items == nullptr) m_capacity = 0;
}

// Starts with a null array, because the assignment frees whatever m_items holds.
ObjectList::ObjectList(const ObjectList &other) : m_count(0), m_capacity(0), m_items(nullptr) {
  *this = other;
}

ObjectList &ObjectList::operator=(const ObjectList &other) {
  if (this == &other) return *this;
  std::free(m_items);
  m_items = nullptr;
  m_count = 0;
  m_capacity = 0;
  if (other.m_capacity > 0) {
    // The copy takes over the capacity, not just the count, so it has the same room left before it
    // grows.
    m_items = static_cast<Object **>(std::malloc(sizeof(Object *) * other.m_capacity));
    if (m_items != nullptr) {
      m_capacity = other.m_capacity;
      m_count = other.m_count;
      if (m_count > 0) std::memcpy(m_items, other.m_items, sizeof(Object *) * m_count);
    }
  }
  return *this;
}

ObjectList::~ObjectList() { std::free(m_items); }

bool ObjectList::grow() {
  // Capacities run 1, 2, 4, 8; a list left at 0 by a failed allocation starts again at 1.
  int new_capacity = m_capacity > 0 ? m_capacity * 2 : 1;
  Object **bigger = static_cast<Object **>(std::realloc(m_items, sizeof(Object *) * new_capacity));
  // On failure realloc leaves the old array valid, so m_items is still untouched here and the list
  // keeps its items.
  if (bigger == nullptr) return false;
  m_items = bigger;
  m_capacity = new_capacity;
  return true;
}

int ObjectList::insert(Object *object) {
  if (object == nullptr) return -1;
  if (m_count >= m_capacity && !grow()) return -1;
  m_items[m_count++] = object;
  return 0;
}

int ObjectList::remove(Object *object) {
  for (int i = 0; i < m_count; i++) {
    if (m_items[i] == object) {
      removeAt(i);
      return 0;
    }
  }
  return -1;
}

int ObjectList::removeSingle(Object *object) {
  // With five items the pairs tried are 0 and 4, 1 and 3, then 2 against itself.
  for (int front = 0, back = m_count - 1; front <= back; front++, back--) {
    if (m_items[front] == object) {
      removeAt(front);
      return 0;
    }
    if (m_items[back] == object) {
      removeAt(back);
      return 0;
    }
  }
  return -1;
}

void ObjectList::removeAt(int index) {
  // The ranges overlap, hence memmove. Removing index 1 of 5 moves three pointers down; removing
  // the last moves none.
  std::memmove(&m_items[index], &m_items[index + 1], sizeof(Object *) * (m_count - index - 1));
  m_count--;
}

void ObjectList::clear() { m_count = 0; }
bool ObjectList::isEmpty() const { return m_count == 0; }
int ObjectList::getCount() const { return m_count; }
int ObjectList::getCapacity() const { return m_capacity; }

ObjectList ObjectList::operator+(ObjectList other) const {
  ObjectList sum(*this);
  for (int i = 0; i < other.m_count; i++) sum.insert(other.m_items[i]);
  return sum;
}

}  // namespace vt
