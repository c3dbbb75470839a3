#pragma once
/// \file
/// Path, the list of cells an object follows.

#include <vector>

#include "vantor/base/Vector.h"

namespace vt {

/// The nodes an object is to reach, in order, and the index of the current one.
class Path {
 public:
  /// An empty path with index 0.
  Path();

  /// The index of the current node.
  int getIndex() const;
  /// 0 when i names a node, else -1 and nothing changes.
  int setIndex(int i);
  /// Advances, but never beyond the node count.
  void next();
  /// True when the index is past the last node (always for an empty path).
  bool isDone() const;
  /// The current node, or (0, 0) when the index names none.
  Vector getCurrentNode() const;

  /// Appends a node (a cell position in world coordinates).
  void addNode(Vector node);
  /// The number of nodes.
  int getNodeCount() const;
  /// Every node, in order.
  const std::vector<Vector> &getNodes() const;

 private:
  std::vector<Vector> m_nodes;
  int m_index;
};

}  // namespace vt
