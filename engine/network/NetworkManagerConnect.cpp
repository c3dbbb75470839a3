// Making connections: the server socket, accepting, connecting.
#include "vantor/network/NetworkManager.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vantor/core/Config.h"
#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// Room for a whole message in the kernel's receive buffer with its
// book-keeping overhead, so that a message of the maximum length can become
// complete while nobody reads it.
const int RECEIVE_BUFFER_BYTES = 4 * MAX_MESSAGE_BYTES;
// How long connect() may wait for the server to answer, in milliseconds.
const int CONNECT_TIMEOUT_MS = 3000;
// As many connections may wait for accept() as the system allows: a burst of
// clients must not be refused while the game loop takes them in.
const int LISTEN_BACKLOG = SOMAXCONN;

// Runs for accepted and outgoing sockets alike, through addConnection(). The results of
// setsockopt() are not looked at, so a refused option leaves the socket usable with the system's
// setting.
void configureConnection(int socket) {
  int size = RECEIVE_BUFFER_BYTES;
  setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
  // Messages are small and meant to arrive at once.
  int on = 1;
  // Without this, a small message could be held back until the peer has acknowledged earlier data.
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// Waits up to timeout_ms for the socket to be ready for events; false on
// timeout or error (errno set).
bool waitFor(int socket, short events, int timeout_ms) {
  struct pollfd fd = {socket, events, 0};
  int ready;
  do {
    // A signal ends poll() with EINTR, which says nothing about the socket, so the wait is started
    // again.
    ready = poll(&fd, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  // poll() leaves errno alone on a timeout; setting it lets connect() log a timeout the same way
  // as any other failure.
  if (ready == 0) errno = ETIMEDOUT;
  // poll() also reports errors and hang-ups that were not asked for, so true means the socket has
  // something to tell, not that the connection succeeded.
  return ready > 0;
}

}  // namespace

// Tries the addresses found for the configured name in turn until one can be bound and listened
// on. A return of -1 comes before any socket is made; -2 means that every address failed.
int NetworkManager::setServer(std::string port) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("NetworkManager::setServer(): Error! Network manager not started.");
    return -1;
  }
  if (isServer()) {
    log.writeLog("NetworkManager::setServer(): Warning! Already set up as server.");
    return -1;
  }
  if (port.empty()) port = Config::getInstance().getNetworkPort();
  std::string address = Config::getInstance().getNetworkAddress();

  struct addrinfo hints;
  memset(&hints, 0, sizeof(hints));
  // Leaves the family open, so the configured address may be IPv4 or IPv6.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  struct addrinfo *found = nullptr;
  int status = getaddrinfo(address.c_str(), port.c_str(), &hints, &found);
  if (status != 0) {
    log.writeLog("NetworkManager::setServer(): Error! Cannot use address '%s' port '%s': %s", address.c_str(),
                 port.c_str(), gai_strerror(status));
    return -1;
  }

  int result = -2;
  // The result stays -2 until a candidate succeeds; setting it to 0 ends the loop, so at most one
  // listening socket is kept.
  for (struct addrinfo *candidate = found; candidate != nullptr && result != 0; candidate = candidate->ai_next) {
    // The listening socket must not block, because accept() is polled and has to return at once
    // when nobody is waiting. SOCK_CLOEXEC keeps the descriptor from passing to a program started
    // with exec.
    int server = socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        candidate->ai_protocol);
    if (server < 0) {
      // errno is copied first because writing the log may change it.
      int code = errno;
      log.writeLog("NetworkManager::setServer(): Error! socket() returned:");
      logSystemError(code);
      continue;
    }
    int on = 1;
    // Lets a restarted server bind its port while old connections on it are still in TIME_WAIT.
    setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (bind(server, candidate->ai_addr, candidate->ai_addrlen) != 0) {
      int code = errno;
      log.writeLog("NetworkManager::setServer(): Error! bind() returned:");
      logSystemError(code);
      ::close(server);
      continue;
    }
    if (listen(server, LISTEN_BACKLOG) != 0) {
      int code = errno;
      log.writeLog("NetworkManager::setServer(): Error! listen() returned:");
      logSystemError(code);
      ::close(server);
      continue;
    }
    // Stored only once listen() has succeeded, so isServer() never reports a half-made server. It
    // must also be set before the log line below, which calls getServerPort().
    m_server_socket = server;
    result = 0;
  }
  // The candidates point into this list, so it is released only after the loop.
  freeaddrinfo(found);
  if (result == 0)
    log.writeLog(1, "NetworkManager::setServer(): Listening on %s port %d.", address.c_str(), getServerPort());
  return result;
}

int NetworkManager::getServerPort() const {
  if (!isServer()) return -1;
  struct sockaddr_storage address;
  socklen_t length = sizeof(address);
  // The port is asked of the socket rather than remembered, which is how a port chosen by the
  // system for "0" becomes known.
  if (getsockname(m_server_socket, reinterpret_cast<struct sockaddr *>(&address), &length) != 0) return -1;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<struct sockaddr_in *>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<struct sockaddr_in6 *>(&address)->sin6_port);
  return -1;
}

bool NetworkManager::isServer() const { return m_server_socket != -1; }

int NetworkManager::addConnection(int socket) {
  configureConnection(socket);
  Time now = std::chrono::steady_clock::now();
  // The read offset starts at 0 and the three message markers at -1. Offsets never go below 0, so
  // -1 cannot match a message at the head.
  m_connections.push_back(Connection{socket, m_next_serial++, std::string(), 0, now, 0, -1, -1, -1, now});
  return static_cast<int>(m_connections.size()) - 1;
}

int NetworkManager::accept() {
  LogManager &log = LogManager::getInstance();
  if (m_server_socket == -1) {
    log.writeLog("NetworkManager::accept(): Error! Not setup as server.");
    return -2;
  }
  struct sockaddr_storage peer;
  socklen_t peer_length = sizeof(peer);
  // On Linux an accepted socket does not inherit the listener's non-blocking mode, so it is
  // requested here; later reads must not hold up the game loop.
  int socket = accept4(m_server_socket, reinterpret_cast<struct sockaddr *>(&peer), &peer_length,
                       SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (socket < 0) {
    int code = errno;
    // An empty queue is the normal case when polling, so it is logged at level 15 and not as an
    // error.
    if (code == EAGAIN || code == EWOULDBLOCK) {
      log.writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
      return -1;
    }
    log.writeLog("NetworkManager::accept(): Error! accept() returned:");
    logSystemError(code);
    return -2;
  }
  // The limit is tested after the connection is taken off the queue, so a client over the limit is
  // turned away instead of staying queued. With a limit of 2 and two connections held, the third
  // is closed and -1 returned.
  if (getNumConnections() < m_max_connections) {
    log.writeLog(1, "NetworkManager::accept(): New connection.");
    int sock_index = addConnection(socket);
    // Delivered after the connection is in the list, so handlers can already send and receive on
    // its index.
    deliver(ACCEPT, sock_index, 0);
    return sock_index;
  }
  log.writeLog(1, "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).", m_max_connections);
  log.writeLog(1, "\tUse NM.setMaxSockets() to change.");
  ::close(socket);
  return -1;
}

int NetworkManager::connect(std::string host, std::string port) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("NetworkManager::connect(): Error! Network manager not started.");
    return -1;
  }
  // Accepted and outgoing connections share one list and so one limit; closing connections count
  // until they are erased.
  if (getNumConnections() >= m_max_connections) {
    log.writeLog("NetworkManager::connect(): Warning! At limit (%d).", m_max_connections);
    log.writeLog("\tUse NM.setMaxSockets() to change.");
    return -1;
  }
  if (port.empty()) port = Config::getInstance().getNetworkPort();

  struct addrinfo hints;
  memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  struct addrinfo *found = nullptr;
  int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (status != 0) {
    log.writeLog("NetworkManager::connect(): Error! Cannot resolve '%s' port '%s': %s", host.c_str(), port.c_str(),
                 gai_strerror(status));
    return -1;
  }

  int socket = -1;
  // The socket doubles as the loop condition: it is negative while no candidate has connected.
  for (struct addrinfo *candidate = found; candidate != nullptr && socket < 0; candidate = candidate->ai_next) {
    socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                      candidate->ai_protocol);
    if (socket < 0) {
      int code = errno;
      log.writeLog("NetworkManager::connect(): Error! socket() returned:");
      logSystemError(code);
      continue;
    }
    // Connecting without blocking, then waiting a bounded time, keeps an
    // unreachable host from holding the caller for the system's long timeout.
    int code = 0;
    if (::connect(socket, candidate->ai_addr, candidate->ai_addrlen) != 0) {
      code = errno;
      // EINPROGRESS is the usual answer of a non-blocking connect and no failure; the code is
      // cleared and the real outcome is fetched below.
      if (code == EINPROGRESS) {
        code = 0;
        // The timeout applies to each address: a host with two silent addresses can take about 6
        // seconds.
        if (!waitFor(socket, POLLOUT, CONNECT_TIMEOUT_MS)) {
          code = errno;
        } else {
          socklen_t length = sizeof(code);
          // A writable socket only shows that the attempt has ended. SO_ERROR holds its outcome: 0
          // when connected, otherwise a code such as ECONNREFUSED.
          if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
        }
      }
    }
    if (code != 0) {
      log.writeLog("NetworkManager::connect(): Error! connect() returned:");
      logSystemError(code);
      ::close(socket);
      // Makes the loop go on to the next address and keeps the closed descriptor from reaching
      // addConnection().
      socket = -1;
    }
  }
  freeaddrinfo(found);
  if (socket < 0) return -2;
  log.writeLog(1, "NetworkManager::connect(): Connected to %s port %s.", host.c_str(), port.c_str());
  return addConnection(socket);
}

}  // namespace vt
