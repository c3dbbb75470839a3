#pragma once

#include "Manager.h"

namespace vt {

// Placeholder until networking lands.
class NetworkManager : public Manager {
 public:
  static NetworkManager &getInstance();
  bool isValid(std::string event_type) const override;
  int startUp() override;
  void shutDown() override;

  bool isServer() const;
  int accept();
  int getNumConnections() const;
  int genDataEvents(int index);

 private:
  NetworkManager();
};

}  // namespace vt
