/*
 * Searches a grid of cells for a path, one node at a time. The constructor sizes the grid from the
 * world boundary, and each cycleOnce() closes the most promising open node and passes its
 * neighbours to visit(), which records costs and parents. isBlocked() answers for the world
 * through a cache that lasts until the world's solids version changes. Once cycleOnce() has set
 * m_found, getPath() follows the parents back from m_goal to m_start.
 */
#include "vantor/pathfind/PathFind.h"

#include <algorithm>
#include <cmath>

#include "vantor/base/geometry.h"
#include "vantor/core/LogManager.h"
#include "vantor/pathfind/PathManager.h"
#include "vantor/world/Object.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

// A search may outlive neither its object nor its target: every deleted
// object passes through the path manager (registered wherever searches exist).
[[maybe_unused]] const bool g_departures_heard =
    (WorldManager::addDepartureListener(PathManager::objectDeparting), true);

float straightLine(int dx, int dy) { return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))); }

}  // namespace

PathFind::PathFind(Object *p_object, int start_x, int start_y, int goal_x, int goal_y, Object *p_target)
    : m_p_object(p_object),
      m_p_target(p_target),
      m_start{start_x, start_y},
      m_goal{goal_x, goal_y},
      m_width(0),
      m_height(0),
      m_found(false),
      m_blocked_version(0) {
  Box boundary = WorldManager::getInstance().getBoundary();
  int width = static_cast<int>(boundary.getHorizontal());
  int height = static_cast<int>(boundary.getVertical());
  // Set before the check below, since insideGrid() reads these members.
  m_width = width;
  m_height = height;
  if (p_object == nullptr || !insideGrid(start_x, start_y) || !insideGrid(goal_x, goal_y)) {
    LogManager::getInstance().writeLog(
        "PathFind::PathFind(): Error! Start (%d,%d) or goal (%d,%d) outside the world (%d x %d) or no object.", start_x,
        start_y, goal_x, goal_y, width, height);
    // With no size and no node graph, insideGrid() refuses every cell and cycleOnce() ends at
    // once.
    m_width = 0;
    m_height = 0;
    return;
  }
  m_node_graph.assign(height, std::vector<Node>(width, Node{0.0f, 0.0f, -1, -1}));
  m_state.assign(height, std::vector<NodeState>(width, NEW));
  m_blocked.assign(static_cast<size_t>(width) * static_cast<size_t>(height), UNKNOWN);
  m_blocked_version = WorldManager::getInstance().getSolidsVersion();
}

PathFind::PathFind()
    : m_p_object(nullptr),
      m_p_target(nullptr),
      m_start{0, 0},
      m_goal{0, 0},
      m_width(0),
      m_height(0),
      m_found(false),
      m_blocked_version(0) {}

PathFind::~PathFind() {}

Object *PathFind::getObject() const { return m_p_object; }
Object *PathFind::getTarget() const { return m_p_target; }
void PathFind::forgetTarget() { m_p_target = nullptr; }

bool PathFind::insideGrid(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

PathFind::Node &PathFind::node(Cell cell) { return m_node_graph[cell.y][cell.x]; }

bool PathFind::isBlockedNow(int x, int y) const {
  WorldManager &world_manager = WorldManager::getInstance();
  ObjectList collisions = world_manager.getCollisions(m_p_object, Vector(static_cast<float>(x), static_cast<float>(y)));
  Vector goal(static_cast<float>(m_goal.x), static_cast<float>(m_goal.y));
  for (Object *other : collisions) {
    if (other->getSolidness() != HARD) continue;
    // An object standing on the goal must not keep the search from it.
    return !boxContainsPosition(getWorldBox(other), goal);
  }
  return false;
}

int PathFind::cycleOnce() {
  if (m_node_graph.empty()) {
    LogManager::getInstance().writeLog("PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
    return EXHAUSTED;
  }
  // Once arrived, the goal stays where it was found.
  if (m_found) return ARRIVED;

  // The open node with the smallest f; among equals, the one added last.
  Cell current = m_start;
  // The list is empty on the first step, which therefore expands the start cell; the start is
  // never tested for being blocked.
  if (!m_open_list.empty()) {
    std::size_t best = m_open_list.size() - 1;
    // Begins at the last element but one and runs down to 0. The strict comparison keeps the later
    // entry on a tie: f values 5, 4, 4 pick index 2.
    for (std::size_t i = m_open_list.size() - 1; i-- > 0;)
      if (node(m_open_list[i]).f < node(m_open_list[best]).f) best = i;
    current = m_open_list[best];
    // Erasing keeps the remaining nodes in the order they were added, which the choice among
    // equals relies on; swapping with the last would not.
    m_open_list.erase(m_open_list.begin() + static_cast<std::ptrdiff_t>(best));
  }
  m_closed_list.push_back(current);
  m_state[current.y][current.x] = CLOSED;

  if (current == m_goal) m_found = true;
  if (m_p_target != nullptr) {
    Box mover = getWorldBox(m_p_object, Vector(static_cast<float>(current.x), static_cast<float>(current.y)));
    // The target's box is placed at the goal cell, not where the target is now, so a target that
    // walks away does not change the search.
    Box target = getWorldBox(m_p_target, Vector(static_cast<float>(m_goal.x), static_cast<float>(m_goal.y)));
    if (boxIntersectsBox(mover, target)) {
      m_found = true;
      // The goal moves to the cell where the boxes touched. That cell has been expanded and has a
      // parent chain, while the original goal may never have been visited.
      m_goal = current;
    }
  }
  if (m_found) return ARRIVED;

  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if (dx != 0 || dy != 0) visit(current, dx, dy);
  return m_open_list.empty() ? EXHAUSTED : SEARCHING;
}

bool PathFind::isBlocked(int x, int y) {
  // Whatever solid object moved, changed or came or went since, every
  // answer kept may be wrong.
  unsigned long version = WorldManager::getInstance().getSolidsVersion();
  if (version != m_blocked_version) {
    std::fill(m_blocked.begin(), m_blocked.end(), UNKNOWN);
    m_blocked_version = version;
  }
  // Rows lie one after another: in a grid 80 wide, cell (5,2) is entry 2 * 80 + 5 = 165.
  Blocked &known = m_blocked[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
  if (known == UNKNOWN) known = isBlockedNow(x, y) ? YES : NO;
  return known == YES;
}

void PathFind::visit(Cell current, int dx, int dy) {
  Cell next{current.x + dx, current.y + dy};
  if (!insideGrid(next.x, next.y)) return;
  if (m_state[next.y][next.x] == CLOSED) return;
  if (isBlocked(next.x, next.y)) return;
  // A diagonal step needs one free cell beside the corner it cuts.
  if (dx != 0 && dy != 0 && isBlocked(next.x, current.y) && isBlocked(current.x, next.y)) return;

  // A straight step costs 1 and a diagonal one about 1.41, added to the cost of reaching current.
  float g = straightLine(dx, dy) + node(current).g;
  Node &n = node(next);
  if (m_state[next.y][next.x] == OPEN) {
    if (g > n.g) return;
  } else {
    m_open_list.push_back(next);
    m_state[next.y][next.x] = OPEN;
  }
  // Also reached for an open node met again at equal or lower cost. Its place in the list need not
  // change, because cycleOnce() scans the whole list for the smallest f.
  n.parent_x = current.x;
  n.parent_y = current.y;
  n.g = g;
  // The straight line never exceeds the real cost left, so closed nodes need no second look. For a
  // goal 3 columns and 4 rows away it gives 5, while three diagonal steps and one straight one
  // cost about 5.24.
  n.f = g + straightLine(next.x - m_goal.x, next.y - m_goal.y);
}

Path PathFind::getPath() const {
  Path path;
  if (!m_found) return path;
  std::vector<Cell> nodes;
  Cell cell = m_goal;
  // Every node on the way has a parent inside the grid; the bound only
  // guards against a broken chain.
  std::size_t most = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
  // Stops short of the start, which is added once below; when start and goal are the same cell,
  // the path is that single node.
  while (!(cell == m_start) && insideGrid(cell.x, cell.y) && nodes.size() < most) {
    nodes.push_back(cell);
    const Node &n = m_node_graph[cell.y][cell.x];
    cell = Cell{n.parent_x, n.parent_y};
  }
  nodes.push_back(m_start);
  std::reverse(nodes.begin(), nodes.end());
  for (const Cell &c : nodes) path.addNode(Vector(static_cast<float>(c.x), static_cast<float>(c.y)));
  return path;
}

}  // namespace vt
