#pragma once

namespace vt {

class Object;
class ObjectListIterator;

// A growable array of object pointers. It never owns the objects; copies are
// independent arrays holding the same pointers, so a walk over a copy is safe
// while the original changes.
class ObjectList {
 public:
  ObjectList();
  ObjectList(const ObjectList &other);
  ObjectList &operator=(const ObjectList &other);
  ~ObjectList();

  // Appends; -1 for a null pointer or when the array cannot grow.
  int insert(Object *object);
  // Removes the first occurrence, keeping the order of the rest; -1 when absent.
  int remove(Object *object);
  void clear();
  bool isEmpty() const;
  int getCount() const;
  int getCapacity() const;

  // This list followed by every item of other.
  ObjectList operator+(ObjectList other) const;

 private:
  friend class ObjectListIterator;
  bool grow();

  int m_count;
  int m_capacity;
  Object **m_items;
};

}  // namespace vt
