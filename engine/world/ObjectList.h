#pragma once
/// \file
/// ObjectList, the engine's non-owning list of objects.

namespace vt {

class Object;
class ObjectListIterator;

/// A growable array of object pointers. It never owns the objects; copies are
/// independent arrays holding the same pointers, so a walk over a copy is safe
/// while the original changes.
class ObjectList {
 public:
  /// An empty list.
  ObjectList();
  /// An independent copy holding the same pointers.
  ObjectList(const ObjectList &other);
  /// Makes this list an independent copy of other.
  ObjectList &operator=(const ObjectList &other);
  /// Releases the array, never the objects.
  ~ObjectList();

  /// Appends; -1 for a null pointer or when the array cannot grow.
  int insert(Object *object);
  /// Removes the first occurrence, keeping the order of the rest; -1 when absent.
  int remove(Object *object);
  /// Empties the list; the objects are untouched.
  void clear();
  /// True when the list holds no pointer.
  bool isEmpty() const;
  /// The number of pointers held.
  int getCount() const;
  /// How many pointers fit before the array grows.
  int getCapacity() const;

  /// This list followed by every item of other.
  ObjectList operator+(ObjectList other) const;

 private:
  friend class ObjectListIterator;
  bool grow();

  int m_count;
  int m_capacity;
  Object **m_items;
};

}  // namespace vt
