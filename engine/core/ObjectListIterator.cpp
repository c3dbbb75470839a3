/*
 * Walks a list by index and holds no copy of it, so changes to the list show at the next call.
 */
#include "vantor/core/ObjectListIterator.h"

namespace vt {

ObjectListIterator::ObjectListIterator(const ObjectList *list) : m_index(0), m_list(list) {}

void ObjectListIterator::first() { m_index = 0; }

void ObjectListIterator::next() {
  // Stops at the count, so repeated calls at the end don't run further; if the list shrank, the
  // index drops back to the new count.
  m_index = m_index + 1 < m_list->m_count ? m_index + 1 : m_list->m_count;
}

bool ObjectListIterator::isDone() const { return m_index >= m_list->m_count; }

Object *ObjectListIterator::currentObject() const {
  if (m_index < 0 || m_index >= m_list->m_count) return nullptr;
  return m_list->m_items[m_index];
}

}  // namespace vt
