#pragma once

#include "Manager.h"

namespace vt {

class PathFind;

// Placeholder until path finding lands.
class PathManager : public Manager {
 public:
  static PathManager &getInstance();
  int startUp() override;
  void shutDown() override;
  void cycle(int budget_ms);
  int removeJob(PathFind *job);

 private:
  PathManager();
};

}  // namespace vt
