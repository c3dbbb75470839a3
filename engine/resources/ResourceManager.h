#pragma once

#include "Manager.h"

namespace vt {

// Placeholder until sprites and sounds land.
class ResourceManager : public Manager {
 public:
  static ResourceManager &getInstance();
  int startUp() override;
  void shutDown() override;

 private:
  ResourceManager();
};

}  // namespace vt
