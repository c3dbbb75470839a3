// A long run of the network manager on the real game loop, headless: an echo
// server in this process, and in a child process clients that connect, send,
// stall in the middle of a message, stop reading, and leave. Every minute it
// prints the server's resident memory and open descriptors, which must stay
// flat however long it runs.
//
//   network_soak [SECONDS]        (default 600)
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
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

namespace {

using Clock = std::chrono::steady_clock;

// The parent opens the server and forks; the child's threads then make one random visit after
// another over loopback, while the parent's game loop hands network events to EchoServer. That
// object answers messages, prints the figures and ends the loop when the time is up, after which
// main prints a last line and shuts down. The stall timeout below is shared: the server is
// configured with it and the stalling clients outwait it.
const int CLIENT_THREADS = 16;
const int STALL_TIMEOUT_MS = 1000;

// The second number in statm is the resident size in pages; with pages of 4096 bytes each one
// counts as 4 KB. If the file can't be read the result is 0.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int openDescriptors() {
  int count = 0;
  DIR *folder = opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  while (readdir(folder) != nullptr) count++;
  closedir(folder);
  return count - 3;  // ".", ".." and the folder's own descriptor
}

// The length prefix counts its own four bytes and is in the machine's byte order: "abc" is sent as
// 7 followed by the three letters.
std::string framed(const std::string &text) {
  int32_t length = static_cast<int32_t>(text.size()) + 4;
  return std::string(reinterpret_cast<const char *>(&length), 4) + text;
}

// Echoes every message, counts what happens and prints the figures.
class EchoServer : public vt::Object {
 public:
  // With the next report due at 0, the first step prints a line at once, a baseline to compare
  // later ones with.
  EchoServer(int seconds) : m_seconds(seconds), m_began(Clock::now()), m_next_report(0) {
    registerInterest(vt::NETWORK_EVENT);
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    vt::NetworkManager &network = vt::NetworkManager::getInstance();
    if (event->getType() == vt::STEP_EVENT) {
      long elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_began).count();
      if (elapsed >= m_next_report) {
        report(elapsed);
        // Advancing by 60 from the due time, not from now, keeps reports on whole minutes even
        // when a step comes late.
        m_next_report += 60;
      }
      if (elapsed >= m_seconds) vt::GameManager::getInstance().setGameOver(true);
      return 1;
    }
    // Only two kinds of event are registered for and steps have returned above, so this cast
    // relies on no other interest being added without its own branch.
    const auto *n = static_cast<const vt::EventNetwork *>(event);
    if (n->getLabel() == vt::ACCEPT) m_accepted++;
    if (n->getLabel() == vt::CLOSE) m_closed++;
    if (n->getLabel() == vt::DATA) {
      std::string message;
      // A negative result means there is no message to echo, so nothing is counted or sent back.
      if (network.receive(message, n->getSocketIndex()) >= 0) {
        m_echoed++;
        network.send(message, n->getSocketIndex());
      }
    }
    return 1;
  }
  void report(long elapsed) const {
    printf("%4lds  rss %6ld KB  fds %3d  connections %3d  accepted %7ld  closed %7ld  echoed %8ld\n", elapsed,
           residentKilobytes(), openDescriptors(), vt::NetworkManager::getInstance().getNumConnections(), m_accepted,
           m_closed, m_echoed);
    fflush(stdout);
  }

 private:
  long m_seconds;
  Clock::time_point m_began;
  long m_next_report;
  long m_accepted = 0, m_closed = 0, m_echoed = 0;
};

// Returns a connected socket that the caller must close, or -1. The two-second receive timeout
// keeps a client from waiting forever for an echo that never comes.
int dial(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  timeval wait = {2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  return fd;
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a connection closed by
// the server into an error return; otherwise SIGPIPE would end the whole client process.
void sendAll(int fd, const std::string &bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t now = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return;
    sent += static_cast<std::size_t>(now);
  }
}

// Reads and discards up to the given count, stopping early on a close, an error or the receive
// timeout.
void readSome(int fd, std::size_t bytes) {
  std::vector<char> buffer(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    ssize_t now = recv(fd, buffer.data() + got, bytes - got, 0);
    if (now <= 0) return;
    got += static_cast<std::size_t>(now);
  }
}

// One client's life, chosen at random: a conversation, a stalled message, a
// peer that stops reading, or a message followed at once by leaving.
void visit(int port, std::mt19937 &random) {
  int fd = dial(port);
  if (fd < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return;
  }
  // From 1 to 2000 copies of one letter, so the framed message is 5 to 2004 bytes long.
  std::string text(1 + random() % 2000, 'a' + static_cast<char>(random() % 26));
  std::string message = framed(text);
  switch (random() % 4) {
    case 0:
      for (int i = 0; i < 1 + static_cast<int>(random() % 20); i++) {
        sendAll(fd, message);
        readSome(fd, message.size());
      }
      break;
    case 1:
      // At least one byte and never the whole message: a 5-byte message is cut to between 1 and 4
      // bytes, leaving the server waiting for the rest.
      sendAll(fd, message.substr(0, 1 + random() % (message.size() - 1)));
      std::this_thread::sleep_for(std::chrono::milliseconds(STALL_TIMEOUT_MS + 500));
      break;
    case 2:
      // Up to 200 x 2004 = 400,800 bytes go out with no echo read, so the replies pile up on the
      // server's side.
      for (int i = 0; i < 200; i++) sendAll(fd, message);
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
      break;
    default:
      sendAll(fd, message);
      // Closes only the sending half: the server sees the end of the stream right after the
      // message, while the echo can still be read here.
      shutdown(fd, SHUT_WR);
      readSome(fd, message.size());
      break;
  }
  close(fd);
}

void runClients(int port, int seconds) {
  auto end = Clock::now() + std::chrono::seconds(seconds);
  std::vector<std::thread> threads;
  for (int t = 0; t < CLIENT_THREADS; t++)
    threads.emplace_back([port, end, t] {
      // A fixed seed per thread gives each its own sequence of choices, the same in every run,
      // though timing still varies.
      std::mt19937 random(static_cast<unsigned>(t) + 1);
      while (Clock::now() < end) visit(port, random);
    });
  for (std::thread &thread : threads) thread.join();
}

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? atoi(argv[1]) : 600;
  char folder[] = "/tmp/vt-soak-XXXXXX";
  // mkdtemp writes the chosen name into the array, which is why the template can't be a string
  // literal.
  if (mkdtemp(folder) == nullptr) return 1;
  std::string config = std::string(folder) + "/vt-config.txt";
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // startUp. Port 0 lets the system pick a free one.
  std::ofstream(config) << "headless:true,\nnetworking:true,\nnetwork_port:0,\nframe_time:10,\nnetwork_timeout:"
                        << STALL_TIMEOUT_MS << ",\n";
  setenv("VANTOR_CONFIG", config.c_str(), 1);
  setenv("VANTOR_LOG", (std::string(folder) + "/vantor.log").c_str(), 1);

  vt::GameManager &game = vt::GameManager::getInstance();
  if (game.startUp() != 0) return 1;
  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  if (network.setServer() != 0) return 1;
  // Twice the client count leaves room for connections the clients have left but the server hasn't
  // yet dropped, beside the new ones.
  network.setMaxSockets(2 * CLIENT_THREADS);
  // The real port is known only after setServer, and must be read before the fork so the child has
  // it.
  int port = network.getServerPort();

  pid_t clients = fork();
  if (clients == 0) {
    runClients(port, seconds);
    // Leaves without running the exit handlers and static destructors of the engine state copied
    // from the parent.
    _exit(0);
  }
  printf("network soak: %d s, %d client threads, log in %s\n", seconds, CLIENT_THREADS, folder);
  EchoServer *server = new EchoServer(seconds);
  game.run();
  // Comes before shutDown because the report asks the network manager for its connection count.
  server->report(seconds);
  game.shutDown();
  kill(clients, SIGTERM);
  waitpid(clients, nullptr, 0);
  return 0;
}
