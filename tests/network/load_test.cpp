// The network manager under load, on loopback and mostly inside the real game
// loop: an echo server answers while peers arrive in a burst, half-close,
// stall, or never read.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "EventNetwork.h"
#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "Object.h"
#include "WorldManager.h"
#include "test_support.h"

// The peer of the half-close test acts at one exact moment: right after the
// network manager has counted the bytes waiting on its connection. Every other
// ioctl() call of this program goes straight to the system.
namespace {
std::function<void(int fd)> g_after_count;
}

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list args;
  va_start(args, request);
  void *argument = va_arg(args, void *);
  va_end(args);
  using Ioctl = int (*)(int, unsigned long, ...);
  static Ioctl system_ioctl = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
  int result = system_ioctl(fd, request, argument);
  if (request == FIONREAD && g_after_count) {
    int saved = errno;
    std::function<void(int)> act = std::move(g_after_count);
    g_after_count = nullptr;
    act(fd);
    errno = saved;
  }
  return result;
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string framed(const std::string &text) {
  int32_t length = static_cast<int32_t>(text.size()) + 4;
  return std::string(reinterpret_cast<const char *>(&length), 4) + text;
}

int dial(int port, bool blocking = true) {
  int fd = socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int result = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
  if (result != 0 && !(errno == EINPROGRESS && !blocking)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::string &bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t now = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

// Sends bytes one at a time, gap apart, on a thread of its own.
std::thread sendSlowly(int fd, std::string bytes, milliseconds gap) {
  return std::thread([fd, bytes, gap] {
    for (char byte : bytes) {
      sendAll(fd, std::string(1, byte));
      std::this_thread::sleep_for(gap);
    }
  });
}

// One framed message from a blocking peer socket, or "" after timeout_ms.
std::string readMessage(int fd, int timeout_ms) {
  std::string bytes;
  auto deadline = Clock::now() + milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) continue;
    char buffer[4096];
    std::size_t want = bytes.size() < 4 ? 4 - bytes.size() : 0;
    if (bytes.size() >= 4) {
      int32_t length;
      memcpy(&length, bytes.data(), 4);
      want = static_cast<std::size_t>(length) - bytes.size();
    }
    if (want == 0) break;
    ssize_t got = recv(fd, buffer, want < sizeof buffer ? want : sizeof buffer, 0);
    if (got <= 0) return "";
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() >= 4) {
      int32_t length;
      memcpy(&length, bytes.data(), 4);
      if (bytes.size() == static_cast<std::size_t>(length)) return bytes.substr(4);
    }
  }
  return "";
}

// The game loop's network side: answers every message with the same text
// (unless reading is switched off), counts what it sees, and ends the loop
// once until() holds or after max_steps.
class EchoServer : public vt::Object {
 public:
  EchoServer() {
    registerInterest(vt::NETWORK_EVENT);
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    vt::NetworkManager &network = vt::NetworkManager::getInstance();
    if (event->getType() == vt::STEP_EVENT) {
      steps++;
      if ((until && until()) || steps >= max_steps) vt::GameManager::getInstance().setGameOver(true);
      return 1;
    }
    if (event->getType() != vt::NETWORK_EVENT) return 0;
    const auto *n = static_cast<const vt::EventNetwork *>(event);
    if (n->getLabel() == vt::ACCEPT) accepted++;
    if (n->getLabel() == vt::CLOSE) closed++;
    if (n->getLabel() == vt::DATA) {
      data_events++;
      std::string message;
      if (reading && network.receive(message, n->getSocketIndex()) >= 0) {
        echoed++;
        network.send(message, n->getSocketIndex());
      }
    }
    return 1;
  }
  std::atomic<int> accepted{0}, closed{0}, data_events{0}, echoed{0};
  bool reading = true;
  int steps = 0;
  int max_steps = 1000;
  std::function<bool()> until;
};

// The engine started headless with networking on and a server on a port the
// system chose, looping every frame_time ms.
class LoopTest : public ::testing::Test {
 protected:
  void start(const std::string &extra_config = "", int frame_time = 5) {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt", "frame_time:" + std::to_string(frame_time) +
                                                    ",headless:true,networking:true,network_port:0," + extra_config +
                                                    "\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
    ASSERT_EQ(game().startUp(), 0);
    vt::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(network().setServer(), 0);
    m_port = network().getServerPort();
    m_echo = new EchoServer();
  }
  void TearDown() override {
    if (game().isStarted()) game().shutDown();
    network().setMaxSockets(1);
    for (int fd : m_peers) close(fd);
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }
  static vt::GameManager &game() { return vt::GameManager::getInstance(); }
  static vt::NetworkManager &network() { return vt::NetworkManager::getInstance(); }
  int peer(bool blocking = true) {
    int fd = dial(m_port, blocking);
    if (fd >= 0) m_peers.push_back(fd);
    return fd;
  }
  int countInLog(const std::string &part) const {
    int count = 0;
    for (const std::string &line : vt_test::splitLines(vt_test::readFile(m_dir + "/vantor.log")))
      if (vt_test::contains(line, part)) count++;
    return count;
  }

  std::string m_dir;
  int m_port = -1;
  EchoServer *m_echo = nullptr;
  std::vector<int> m_peers;
};

// A complete message followed at once by the peer's half-close: the peer
// completes it and shuts its side right after the manager counted the bytes
// waiting (none yet). The message must still be delivered, and only then the
// connection closed.
TEST_F(LoopTest, MessageFollowedByAHalfCloseIsDeliveredBeforeTheClose) {
  start();
  int fd = peer();
  ASSERT_GE(fd, 0);
  while (network().getNumConnections() == 0) ASSERT_GE(network().accept(), -1);
  std::vector<std::string> seen;
  g_after_count = [fd](int server_side) {
    sendAll(fd, framed("last words"));
    shutdown(fd, SHUT_WR);
    pollfd gone = {server_side, POLLRDHUP, 0};
    poll(&gone, 1, 1000);  // the end of the stream has reached the server
  };
  m_echo->max_steps = 20;
  game().run();
  g_after_count = nullptr;
  EXPECT_EQ(m_echo->echoed, 1);
  EXPECT_EQ(m_echo->closed, 1);
  EXPECT_EQ(readMessage(fd, 1000), "last words");
}

// A burst of clients connecting at once is taken in within a few frames.
TEST_F(LoopTest, BurstOfTwoHundredConnectionsIsServedWhole) {
  const int CLIENTS = 200;
  start();
  network().setMaxSockets(CLIENTS);
  std::vector<int> clients;
  for (int i = 0; i < CLIENTS; i++) clients.push_back(peer(false));
  for (int fd : clients) ASSERT_GE(fd, 0);
  m_echo->until = [this] { return m_echo->accepted == CLIENTS; };
  m_echo->max_steps = 400;
  game().run();
  EXPECT_EQ(m_echo->accepted, CLIENTS);
  EXPECT_EQ(network().getNumConnections(), CLIENTS);
  // Every one of them is served.
  for (int fd : clients) fcntl(fd, F_SETFL, 0);
  for (int fd : clients) ASSERT_TRUE(sendAll(fd, framed("hello")));
  m_echo->until = [this] { return m_echo->echoed == CLIENTS; };
  m_echo->steps = 0;
  game().setGameOver(false);
  game().run();
  int answered = 0;
  for (int fd : clients)
    if (readMessage(fd, 1000) == "hello") answered++;
  EXPECT_EQ(answered, CLIENTS);
}

// A peer that sends without ever reading fills its queue; the loop goes on
// serving another client meanwhile, and the silent peer's connection is closed
// once its queue passes the limit.
TEST_F(LoopTest, PeerThatNeverReadsNeitherFreezesTheLoopNorHoldsMemory) {
  start("", 10);
  network().setMaxSockets(2);
  int hog = peer();
  int client = peer();
  ASSERT_GE(hog, 0);
  ASSERT_GE(client, 0);
  std::atomic<bool> done{false};
  std::thread flood([hog, &done] {
    std::string big = framed(std::string(vt::MAX_MESSAGE_BYTES - 4, 'x'));
    while (!done && sendAll(hog, big)) {
    }
  });
  // The other client times round trips through the loop while the flood runs.
  std::atomic<long> slowest_ms{0};
  std::atomic<int> round_trips{0};
  std::thread timer([client, &done, &slowest_ms, &round_trips] {
    while (!done) {
      auto sent = Clock::now();
      if (!sendAll(client, framed("ping")) || readMessage(client, 5000) != "ping") break;
      long took = std::chrono::duration_cast<milliseconds>(Clock::now() - sent).count();
      if (took > slowest_ms) slowest_ms = took;
      round_trips++;
    }
  });
  m_echo->until = [this, &round_trips] { return m_echo->closed >= 1 && round_trips >= 20; };
  m_echo->max_steps = 1500;
  game().run();
  done = true;
  shutdown(hog, SHUT_RDWR);
  shutdown(client, SHUT_RDWR);
  flood.join();
  timer.join();

  EXPECT_EQ(m_echo->closed, 1);
  EXPECT_EQ(countInLog("past the limit of"), 1);
  EXPECT_GE(round_trips, 20);
  // A frame is 10 ms; a loop stuck in send() took seconds per message.
  EXPECT_LT(slowest_ms, 1000);
}

// Part of a message and then nothing: the connection is closed after the
// stall timeout. A peer that keeps sending, however slowly, is not.
TEST_F(LoopTest, StalledMessageIsClosedAndASlowOneIsNot) {
  start("network_timeout:300,");
  network().setMaxSockets(2);
  int stalled = peer();
  int slow = peer();
  ASSERT_TRUE(sendAll(stalled, framed("never finished").substr(0, 6)));
  std::thread trickle = sendSlowly(slow, framed("slowly"), milliseconds(100));
  m_echo->until = [this] { return m_echo->closed >= 1 && m_echo->echoed >= 1; };
  m_echo->max_steps = 600;
  auto began = Clock::now();
  game().run();
  long took = std::chrono::duration_cast<milliseconds>(Clock::now() - began).count();
  trickle.join();
  EXPECT_EQ(m_echo->closed, 1);
  EXPECT_EQ(m_echo->echoed, 1);
  EXPECT_EQ(readMessage(slow, 1000), "slowly");
  EXPECT_EQ(countInLog("bytes of an incomplete message with nothing more for"), 1);
  EXPECT_GE(took, 300);
}

// A peer that announces a long message and sends a byte of it now and then
// never stalls, but the message's own deadline closes it. A slow message
// that arrives whole within the deadline is echoed.
TEST_F(LoopTest, TricklingMessageIsClosedAtItsDeadlineAndASlowOneIsNot) {
  start("network_timeout:300,network_message_timeout:800,");
  network().setMaxSockets(2);
  int trickling = peer();
  int slow = peer();
  std::atomic<bool> done(false);
  // The longest message there may be: its length, then a byte at a time.
  std::string header = framed(std::string(65532, 'x')).substr(0, 4);
  std::thread trickle([trickling, header, &done] {
    sendAll(trickling, header);
    while (!done) {
      sendAll(trickling, "x");
      std::this_thread::sleep_for(milliseconds(100));
    }
  });
  std::thread in_time = sendSlowly(slow, framed("slowly"), milliseconds(50));
  m_echo->until = [this] { return m_echo->closed >= 1 && m_echo->echoed >= 1; };
  m_echo->max_steps = 600;
  auto began = Clock::now();
  game().run();
  long took = std::chrono::duration_cast<milliseconds>(Clock::now() - began).count();
  done = true;
  trickle.join();
  in_time.join();
  EXPECT_EQ(m_echo->closed, 1);
  EXPECT_EQ(m_echo->echoed, 1);
  EXPECT_EQ(readMessage(slow, 1000), "slowly");
  EXPECT_EQ(countInLog("over one message and holds"), 1);
  EXPECT_EQ(countInLog("with nothing more for"), 0);
  EXPECT_GE(took, 800);
}

// A complete message nobody reads is reported once, however many frames it
// waits; the next unread message is reported once again.
TEST_F(LoopTest, UnreadMessageIsReportedOncePerMessage) {
  start();
  int fd = peer();
  ASSERT_TRUE(sendAll(fd, framed("one") + framed("two")));
  m_echo->reading = false;
  m_echo->max_steps = 30;
  game().run();
  EXPECT_GE(m_echo->data_events, 20);  // announced again every frame
  EXPECT_EQ(countInLog("GameManager::run(): Warning! Residual network data."), 1);

  std::string first;
  ASSERT_EQ(network().receive(first, 0), 3);
  m_echo->steps = 0;
  game().setGameOver(false);
  game().run();
  EXPECT_EQ(countInLog("GameManager::run(): Warning! Residual network data."), 2);
}

}  // namespace
