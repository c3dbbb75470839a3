// Any bytes from a peer over a real loopback connection: the manager frames
// them into messages, refuses bad lengths, and closes the connection once the
// peer has gone, without reading past what arrived.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "EventNetwork.h"
#include "NetworkManager.h"
#include "Object.h"
#include "fuzz_support.h"

namespace {

int g_port = -1;
class Reader;
Reader *g_reader = nullptr;  // lives, in the world, for the whole run

// Reads every message it is told about, as a game would.
class Reader : public vt::Object {
 public:
  Reader() { registerInterest(vt::NETWORK_EVENT); }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::NETWORK_EVENT) return 0;
    const auto *network = static_cast<const vt::EventNetwork *>(event);
    if (network->getLabel() == vt::DATA) {
      std::string message;
      vt::NetworkManager::getInstance().receive(message, network->getSocketIndex());
    }
    return 1;
  }
};

int dial() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(g_port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vt_fuzz::startHeadlessEngine();
  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  network.startUp();
  if (network.setServer("0") != 0) abort();
  g_port = network.getServerPort();
  g_reader = new Reader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  int peer = dial();
  if (peer < 0) abort();
  while (network.accept() == -1) {
  }
  // The peer writes everything and leaves; the bytes fit the socket buffers.
  std::size_t sent = 0;
  while (sent < size) {
    ssize_t now = send(peer, data + sent, size - sent, MSG_NOSIGNAL);
    if (now <= 0) break;
    sent += static_cast<std::size_t>(now);
  }
  shutdown(peer, SHUT_WR);
  // Every message is read and the connection closed, in a bounded number of polls.
  for (int polls = 0; network.getNumConnections() > 0; polls++) {
    network.genDataEvents(0);
    if (polls > 100000) abort();
  }
  close(peer);
  return 0;
}
