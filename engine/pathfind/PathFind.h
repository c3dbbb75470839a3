#pragma once
/// \file
/// PathFind, one path search spread over frames.

#include <vector>

#include "vantor/base/Path.h"

namespace vt {

class Object;

/// One object's path search across the world: an eight-way A* over one node
/// per character cell of the world boundary, advanced one node per
/// cycleOnce() so that it can be spread over frames. A node is blocked when a
/// HARD object would stand in the searching object's way there, unless that
/// object holds the goal.
class PathFind {
 public:
  /// cycleOnce() results.
  static constexpr int EXHAUSTED = 0;
  /// The search goes on.
  static constexpr int SEARCHING = 1;
  /// The goal was reached: getPath() holds the path.
  static constexpr int ARRIVED = 2;

  /// A search for object from the start node to the goal node (columns and
  /// rows of the world boundary as it is now). With a target, touching the
  /// target's box placed at the goal is arrival. A start or goal outside the
  /// world leaves the job without a node graph: it ends at its first step.
  PathFind(Object *p_object, int start_x, int start_y, int goal_x, int goal_y, Object *p_target = nullptr);
  /// A job with no object and no node graph, for derived jobs of their own.
  PathFind();
  virtual ~PathFind();

  /// Expands one node: EXHAUSTED when the search ended without a path (or
  /// cannot run), SEARCHING while it goes on, ARRIVED once the goal is reached.
  virtual int cycleOnce();
  /// The nodes from the start to the goal, or an empty path before arrival.
  Path getPath() const;
  /// The object the search is for.
  Object *getObject() const;
  /// The object whose touching ends the search, or null for a search to a cell.
  Object *getTarget() const;
  /// Forgets the target (it is going away): the search goes on toward the
  /// goal cell alone, where the target stood when the search began.
  void forgetTarget();

 private:
  PathFind(const PathFind &) = delete;
  PathFind &operator=(const PathFind &) = delete;

  struct Cell {
    int x;
    int y;
    bool operator==(const Cell &other) const { return x == other.x && y == other.y; }
  };
  struct Node {
    float g;
    float f;
    int parent_x;
    int parent_y;
  };
  /// Where a node stands in the search; kept beside the two lists so that
  /// membership tests need no scan of them.
  enum NodeState { NEW, OPEN, CLOSED };

  /// What is known of a cell: whether it is blocked, or not yet asked.
  enum Blocked : char { UNKNOWN, YES, NO };

  bool insideGrid(int x, int y) const;
  // Asks the world.
  bool isBlockedNow(int x, int y) const;
  // Asks the world once per cell while its solid objects stay as they were.
  bool isBlocked(int x, int y);
  Node &node(Cell cell);
  void visit(Cell current, int dx, int dy);

  Object *m_p_object;
  Object *m_p_target;
  Cell m_start;
  Cell m_goal;
  /// Rows first; empty when the job cannot run. Its size, not the world's
  /// boundary at some later time, bounds every access.
  std::vector<std::vector<Node>> m_node_graph;
  std::vector<std::vector<NodeState>> m_state;
  int m_width;
  int m_height;
  std::vector<Cell> m_open_list;
  std::vector<Cell> m_closed_list;
  bool m_found;
  // Blocked cells, rows first, as found while the world's solid objects were
  // at the version noted beside them.
  std::vector<Blocked> m_blocked;
  unsigned long m_blocked_version;
};

}  // namespace vt
