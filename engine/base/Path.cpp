/*
 * Steps an index along a list of nodes; an index equal to the node count means done.
 */
#include "vantor/base/Path.h"

namespace vt {

Path::Path() : m_nodes(), m_index(0) {}

int Path::getIndex() const { return m_index; }

int Path::setIndex(int i) {
  if (i < 0 || i >= getNodeCount()) return -1;
  m_index = i;
  return 0;
}

// With 3 nodes the index goes 0, 1, 2, 3 and then stays at 3.
void Path::next() { m_index = m_index + 1 < getNodeCount() ? m_index + 1 : getNodeCount(); }

bool Path::isDone() const { return m_index >= getNodeCount(); }

Vector Path::getCurrentNode() const {
  if (m_index < 0 || m_index >= getNodeCount()) return Vector(0, 0);
  return m_nodes[m_index];
}

// A node appended to a finished path becomes the current one.
void Path::addNode(Vector node) { m_nodes.push_back(node); }
int Path::getNodeCount() const { return static_cast<int>(m_nodes.size()); }
const std::vector<Vector> &Path::getNodes() const { return m_nodes; }

}  // namespace vt
