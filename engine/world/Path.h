#pragma once

#include <vector>

#include "Vector.h"

namespace vt {

// The nodes an object is to reach, in order, and the index of the current one.
class Path {
 public:
  Path();

  int getIndex() const;
  // 0 when i names a node, else -1 and nothing changes.
  int setIndex(int i);
  // Advances, but never beyond the node count.
  void next();
  bool isDone() const;
  // The current node, or (0, 0) when the index names none.
  Vector getCurrentNode() const;

  void addNode(Vector node);
  int getNodeCount() const;
  const std::vector<Vector> &getNodes() const;

 private:
  std::vector<Vector> m_nodes;
  int m_index;
};

}  // namespace vt
