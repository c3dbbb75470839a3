#pragma once

namespace vt {

// Placeholder until path finding lands: one object's pending path search.
class PathFind {
 public:
  virtual ~PathFind();
};

}  // namespace vt
