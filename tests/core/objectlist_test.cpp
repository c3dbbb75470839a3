/*
 * Checks the growing pointer array behind ObjectList, and the two ways of walking it, by iterator
 * and by range-for. The objects are made-up addresses, so the lists may compare and store them but
 * must not follow them. Most tests change a list and then read it back through items(), which
 * makes both content and order part of the check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ObjectList.h"
#include "ObjectListIterator.h"

namespace {

using vt::Object;
using vt::ObjectList;

// Distinct addresses stand in for objects: the list never touches them.
Object *fake(int n) { return reinterpret_cast<Object *>(static_cast<std::uintptr_t>(0x1000 + 16 * n)); }

// Copies the list out through an iterator, so tests can compare it with a plain vector.
std::vector<Object *> items(const ObjectList &list) {
  std::vector<Object *> result;
  vt::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next()) result.push_back(li.currentObject());
  return result;
}

TEST(ObjectList, GrowsByDoubling) {
  ObjectList list;
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(list.getCapacity(), 1);
  // Capacity starts at 1 and doubles when an insert finds the array full: the third insert takes 2
  // to 4, the fifth 4 to 8.
  const int capacity_after[] = {1, 2, 4, 4, 8};
  for (int i = 0; i < 5; i++) {
    ASSERT_EQ(list.insert(fake(i)), 0);
    EXPECT_EQ(list.getCapacity(), capacity_after[i]) << "after " << i + 1 << " inserts";
  }
  EXPECT_EQ(list.getCount(), 5);
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  // Clearing drops the items but keeps the array.
  EXPECT_EQ(list.getCapacity(), 8);
}

TEST(ObjectList, InsertAndRemoveRules) {
  ObjectList list;
  EXPECT_EQ(list.remove(fake(1)), -1);
  EXPECT_EQ(list.insert(nullptr), -1);
  EXPECT_TRUE(list.isEmpty());
  list.insert(fake(1));
  list.insert(fake(2));
  list.insert(fake(3));
  list.insert(fake(2));
  // Only the first match goes, and the rest close up: 1, 2, 3, 2 becomes 1, 3, 2.
  EXPECT_EQ(list.remove(fake(2)), 0);
  EXPECT_EQ(items(list), (std::vector<Object *>{fake(1), fake(3), fake(2)}));
  EXPECT_EQ(list.remove(fake(9)), -1);
}

// The scene graph's remove: each pointer held once, found from either end,
// the rest keeping their order.
TEST(ObjectList, RemoveSingleFindsAPointerAnywhereAndKeepsTheOrder) {
  struct Case {
    int removed;
    int result;
    std::vector<int> left;
  };
  const Case cases[] = {
      {0, 0, {1, 2, 3, 4}}, {4, 0, {0, 1, 2, 3}}, {1, 0, {0, 2, 3, 4}},
      {3, 0, {0, 1, 2, 4}}, {2, 0, {0, 1, 3, 4}}, {9, -1, {0, 1, 2, 3, 4}},
  };
  for (const Case &c : cases) {
    ObjectList list;
    for (int i = 0; i < 5; i++) list.insert(fake(i));
    EXPECT_EQ(list.removeSingle(fake(c.removed)), c.result) << "removing " << c.removed;
    std::vector<Object *> left;
    for (int n : c.left) left.push_back(fake(n));
    EXPECT_EQ(items(list), left) << "removing " << c.removed;
  }
  ObjectList empty;
  EXPECT_EQ(empty.removeSingle(fake(0)), -1);
  // An even count has no middle item, which matters to a search that works inwards from both ends.
  ObjectList even;
  for (int i = 0; i < 4; i++) even.insert(fake(i));
  EXPECT_EQ(even.removeSingle(fake(2)), 0);
  EXPECT_EQ(items(even), (std::vector<Object *>{fake(0), fake(1), fake(3)}));
}

TEST(ObjectList, CopiesAreIndependent) {
  ObjectList source;
  for (int i = 0; i < 5; i++) source.insert(fake(i));
  source.remove(fake(3));
  source.remove(fake(4));
  ObjectList copy(source);
  // Three items would fit in 4, but the copy takes over the source's capacity of 8.
  EXPECT_EQ(copy.getCapacity(), 8);
  EXPECT_EQ(items(copy), items(source));
  copy.insert(fake(7));
  EXPECT_EQ(source.getCount(), 3);

  ObjectList assigned;
  assigned = copy;
  // Assigning a list to itself must leave its items in place.
  assigned = assigned;
  EXPECT_EQ(items(assigned), items(copy));
}

TEST(ObjectList, SumAppendsInOrder) {
  ObjectList ab, c, empty;
  ab.insert(fake(1));
  ab.insert(fake(2));
  c.insert(fake(3));
  EXPECT_EQ(items(ab + c), (std::vector<Object *>{fake(1), fake(2), fake(3)}));
  EXPECT_TRUE((empty + ObjectList()).isEmpty());
}

TEST(ObjectListIterator, StaysInBoundsWhenTheListShrinks) {
  ObjectList list;
  list.insert(fake(1));
  list.insert(fake(2));
  list.insert(fake(3));
  vt::ObjectListIterator li(&list);
  li.next();
  li.next();
  list.remove(fake(1));
  list.remove(fake(2));
  // The iterator stands at index 2 while only one item is left, so it counts as done and gives
  // nullptr instead of reading past the end.
  EXPECT_TRUE(li.isDone());
  EXPECT_EQ(li.currentObject(), nullptr);
  li.next();
  li.first();
  EXPECT_EQ(li.currentObject(), fake(3));
  li.next();
  li.next();
  EXPECT_TRUE(li.isDone());
}

// A range-for reads the count at every step: items removed under the walk
// end it early, items appended are visited, as the world's deletion walk needs.
TEST(ObjectList, RangeForFollowsTheListAsItChanges) {
  ObjectList list;
  for (int i = 1; i <= 3; i++) list.insert(fake(i));
  std::vector<Object *> seen;
  // At 1 the list becomes 1, 2; at 2 it becomes 1, 2, 4. The count read at the next step is 3, so
  // 4 is still visited and 3 never is.
  for (Object *object : list) {
    seen.push_back(object);
    if (object == fake(1)) list.remove(fake(3));
    if (object == fake(2)) list.insert(fake(4));  // grows the array: the walk must not keep the old one
  }
  EXPECT_EQ(seen, (std::vector<Object *>{fake(1), fake(2), fake(4)}));

  const ObjectList empty;
  for (Object *object : empty) ADD_FAILURE() << "an empty list walked " << object;
}

}  // namespace
