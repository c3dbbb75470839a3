#pragma once
/// \file
/// ObjectListIterator, the cursor over an ObjectList.

#include "vantor/core/ObjectList.h"

namespace vt {

/// A cursor over an ObjectList. It reads the list's count on every call, so it
/// stays in bounds when the list shrinks under it.
class ObjectListIterator {
 public:
  /// A cursor at the first item of list, which must outlive it.
  /// Example: `for (it.first(); !it.isDone(); it.next()) it.currentObject()->setVisible(false);`
  explicit ObjectListIterator(const ObjectList *list);

  /// Back to the first item.
  void first();
  /// On to the next item.
  void next();
  /// True once the cursor is past the last item.
  bool isDone() const;
  /// The item under the cursor, or null when the cursor is past the end.
  Object *currentObject() const;

 private:
  int m_index;
  const ObjectList *m_list;
};

}  // namespace vt
