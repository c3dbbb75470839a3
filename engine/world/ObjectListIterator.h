#pragma once

#include "ObjectList.h"

namespace vt {

// A cursor over an ObjectList. It reads the list's count on every call, so it
// stays in bounds when the list shrinks under it.
class ObjectListIterator {
 public:
  explicit ObjectListIterator(const ObjectList *list);

  void first();
  void next();
  bool isDone() const;
  Object *currentObject() const;

 private:
  int m_index;
  const ObjectList *m_list;
};

}  // namespace vt
