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
  /// As remove(), for a list that holds the pointer at most once (the scene
  /// graph's lists): searched from both ends at once, so a pointer inserted
  /// lately is found as soon as one inserted early. When the pointer is held
  /// twice, either occurrence may go.
  int removeSingle(Object *object);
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

  /// Where a walk over the list stops: wherever the list's count is then.
  struct End {};

  /// A walk by index that reads the list's count at every step, so that
  /// `for (Object *o : list)` stays in bounds when the list shrinks under it
  /// and also visits items appended during the walk.
  class Walker {
   public:
    /// The object at the current index.
    Object *operator*() const { return m_list->m_items[m_index]; }
    /// Steps to the next index.
    Walker &operator++() {
      m_index++;
      return *this;
    }
    /// True while the index is inside the list as it is now.
    bool operator!=(End) const { return m_index < m_list->m_count; }

   private:
    friend class ObjectList;
    explicit Walker(const ObjectList *list) : m_list(list), m_index(0) {}
    const ObjectList *m_list;
    int m_index;
  };

  /// A walk from the first item.
  Walker begin() const { return Walker(this); }
  /// The end of any walk: the count at the time it is asked.
  End end() const { return End(); }

 private:
  friend class ObjectListIterator;
  bool grow();
  void removeAt(int index);

  int m_count;
  int m_capacity;
  Object **m_items;
};

}  // namespace vt
