#include "NetworkManager.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Config.h"
#include "EventTypes.h"
#include "LogManager.h"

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

int readLength(const char *bytes) {
  int32_t length;
  memcpy(&length, bytes, sizeof(length));
  return length;
}

void configureConnection(int socket) {
  int size = RECEIVE_BUFFER_BYTES;
  setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
  // Messages are small and meant to arrive at once.
  int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// Waits up to timeout_ms for the socket to be ready for events; false on
// timeout or error (errno set).
bool waitFor(int socket, short events, int timeout_ms) {
  struct pollfd fd = {socket, events, 0};
  int ready;
  do {
    ready = poll(&fd, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) errno = ETIMEDOUT;
  return ready > 0;
}

}  // namespace

void logSystemError(int code) {
  const char *text = strerror(code);
  if (text == nullptr || text[0] == '\0') return;
  std::string line(text);
  line = line.substr(0, line.find_first_of("\r\n"));
  LogManager::getInstance().writeLog("\t%d - %s", code, line.c_str());
}

NetworkManager::NetworkManager()
    : m_server_socket(-1),
      m_max_connections(1),
      m_next_serial(0),
      m_messages_received(0),
      m_stall_timeout_ms(DEFAULT_NETWORK_TIMEOUT),
      m_message_timeout_ms(DEFAULT_NETWORK_MESSAGE_TIMEOUT) {
  setType("NetworkManager");
}

NetworkManager::~NetworkManager() {}

NetworkManager &NetworkManager::getInstance() {
  static NetworkManager network_manager;
  return network_manager;
}

bool NetworkManager::isValid(std::string event_type) {
  if (&managerFor(event_type) == this) return true;
  LogManager::getInstance().writeLog("NetworkManager::isValid(): Error! NetworkManager does not handle %s.",
                                     event_type.c_str());
  return false;
}

int NetworkManager::startUp() {
  // POSIX sockets need no start-up of their own; writes to a peer that has
  // gone are kept from raising SIGPIPE by MSG_NOSIGNAL on every send.
  m_stall_timeout_ms = Config::getInstance().getNetworkTimeout();
  m_message_timeout_ms = Config::getInstance().getNetworkMessageTimeout();
  Manager::startUp();
  LogManager::getInstance().writeLog(5, "NetworkManager::startUp(): successfully started.");
  return 0;
}

void NetworkManager::shutDown() {
  sendQueued();
  while (!m_connections.empty()) {
    std::size_t before = m_connections.size();
    close(0);
    // A connection that a CLOSE handler is already closing cannot be closed
    // again from here; drop it rather than loop.
    if (m_connections.size() == before) m_connections.erase(m_connections.begin());
  }
  if (m_server_socket >= 0) ::close(m_server_socket);
  m_server_socket = -1;
  Manager::shutDown();
  LogManager::getInstance().writeLog(5, "NetworkManager::shutDown(): successfully stopped.");
}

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
  for (struct addrinfo *candidate = found; candidate != nullptr && result != 0; candidate = candidate->ai_next) {
    int server = socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        candidate->ai_protocol);
    if (server < 0) {
      int code = errno;
      log.writeLog("NetworkManager::setServer(): Error! socket() returned:");
      logSystemError(code);
      continue;
    }
    int on = 1;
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
    m_server_socket = server;
    result = 0;
  }
  freeaddrinfo(found);
  if (result == 0)
    log.writeLog(1, "NetworkManager::setServer(): Listening on %s port %d.", address.c_str(), getServerPort());
  return result;
}

int NetworkManager::getServerPort() const {
  if (!isServer()) return -1;
  struct sockaddr_storage address;
  socklen_t length = sizeof(address);
  if (getsockname(m_server_socket, reinterpret_cast<struct sockaddr *>(&address), &length) != 0) return -1;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<struct sockaddr_in *>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<struct sockaddr_in6 *>(&address)->sin6_port);
  return -1;
}

bool NetworkManager::isServer() const { return m_server_socket != -1; }

int NetworkManager::addConnection(int socket) {
  configureConnection(socket);
  Time now = std::chrono::steady_clock::now();
  m_connections.push_back(Connection{socket, m_next_serial++, std::string(), 0, now, 0, -1, -1, -1, now});
  return static_cast<int>(m_connections.size()) - 1;
}

int NetworkManager::indexOf(unsigned serial) const {
  for (std::size_t i = 0; i < m_connections.size(); i++)
    if (m_connections[i].serial == serial) return static_cast<int>(i);
  return -1;
}

void NetworkManager::deliver(int label, int sock_index, int bytes) {
  EventNetwork event(label);
  event.setSocketIndex(sock_index);
  event.setBytes(bytes);
  onEvent(&event);
}

int NetworkManager::accept() {
  LogManager &log = LogManager::getInstance();
  if (m_server_socket == -1) {
    log.writeLog("NetworkManager::accept(): Error! Not setup as server.");
    return -2;
  }
  struct sockaddr_storage peer;
  socklen_t peer_length = sizeof(peer);
  int socket = accept4(m_server_socket, reinterpret_cast<struct sockaddr *>(&peer), &peer_length,
                       SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (socket < 0) {
    int code = errno;
    if (code == EAGAIN || code == EWOULDBLOCK) {
      log.writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
      return -1;
    }
    log.writeLog("NetworkManager::accept(): Error! accept() returned:");
    logSystemError(code);
    return -2;
  }
  if (getNumConnections() < m_max_connections) {
    log.writeLog(1, "NetworkManager::accept(): New connection.");
    int sock_index = addConnection(socket);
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
      if (code == EINPROGRESS) {
        code = 0;
        if (!waitFor(socket, POLLOUT, CONNECT_TIMEOUT_MS)) {
          code = errno;
        } else {
          socklen_t length = sizeof(code);
          if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
        }
      }
    }
    if (code != 0) {
      log.writeLog("NetworkManager::connect(): Error! connect() returned:");
      logSystemError(code);
      ::close(socket);
      socket = -1;
    }
  }
  freeaddrinfo(found);
  if (socket < 0) return -2;
  log.writeLog(1, "NetworkManager::connect(): Connected to %s port %s.", host.c_str(), port.c_str());
  return addConnection(socket);
}

int NetworkManager::close(int sock_index) {
  LogManager &log = LogManager::getInstance();
  if (sock_index < 0 || sock_index >= getNumConnections()) {
    log.writeLog("NetworkManager::close(): sock_index (%d) out of range.", sock_index);
    return -1;
  }
  Connection &connection = m_connections[sock_index];
  if (connection.socket < 0) {
    log.writeLog("NetworkManager::close(): Warning! sock_index (%d) already closing.", sock_index);
    return -1;
  }
  int result = 0;
  if (::close(connection.socket) != 0) {
    int code = errno;
    log.writeLog("NetworkManager::close(): Error! close() returned:");
    logSystemError(code);
    result = -1;
  }
  // The closed connection stays in its place while its CLOSE is delivered,
  // marked unusable so that handlers calling back cannot touch a closed or
  // reused socket. Handlers may close others, so it is found again by serial.
  unsigned serial = connection.serial;
  connection.socket = -1;
  deliver(CLOSE, sock_index, 0);
  int index = indexOf(serial);
  if (index >= 0) m_connections.erase(m_connections.begin() + index);
  return result;
}

int NetworkManager::getNumConnections() const { return static_cast<int>(m_connections.size()); }

int NetworkManager::setMaxSockets(int max_sockets) {
  if (max_sockets < 0) {
    LogManager::getInstance().writeLog("NetworkManager::setMaxSockets(): Error! Maximum (%d) below 0.", max_sockets);
    return -1;
  }
  m_max_connections = max_sockets;
  return 0;
}

int NetworkManager::getMaxSockets() const { return m_max_connections; }

bool NetworkManager::isConnected(int sock_index) const {
  return sock_index >= 0 && sock_index < getNumConnections() && m_connections[sock_index].socket >= 0;
}

int NetworkManager::isData(int sock_index) const {
  LogManager &log = LogManager::getInstance();
  if (!isConnected(sock_index)) {
    log.writeLog("NetworkManager::isData(): Error! Sock index %d not connected.", sock_index);
    return -1;
  }
  int waiting = 0;
  if (ioctl(m_connections[sock_index].socket, FIONREAD, &waiting) != 0) {
    int code = errno;
    log.writeLog("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
    logSystemError(code);
    return -1;
  }
  return waiting;
}

int NetworkManager::peekLength(int sock_index, int &length, const char *caller) {
  char bytes[MESSAGE_LENGTH_BYTES];
  ssize_t got;
  do {
    got = recv(m_connections[sock_index].socket, bytes, sizeof(bytes), MSG_PEEK);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    int code = errno;
    LogManager::getInstance().writeLog("NetworkManager::%s(): Error! recv() returned:", caller);
    logSystemError(code);
    return -1;
  }
  if (got < MESSAGE_LENGTH_BYTES) return 0;
  length = readLength(bytes);
  return 1;
}

void NetworkManager::refuseLength(int sock_index, int length, const char *caller) {
  LogManager::getInstance().writeLog(
      "NetworkManager::%s(): Error! Invalid message length %d on sock index %d (allowed %d to %d). Closing it.",
      caller, length, sock_index, MESSAGE_LENGTH_BYTES, MAX_MESSAGE_BYTES);
  close(sock_index);
}

bool NetworkManager::peerGone(int sock_index) const {
  struct pollfd fd = {m_connections[sock_index].socket, POLLIN | POLLRDHUP, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool NetworkManager::closeIfHopeless(int sock_index, int waiting, bool peer_gone) {
  LogManager &log = LogManager::getInstance();
  if (peer_gone) {
    if (waiting > 0)
      log.writeLog("NetworkManager::genDataEvents(): Warning! Peer of sock index %d gone with %d bytes of an "
                   "incomplete message.",
                   sock_index, waiting);
    else
      log.writeLog(1, "NetworkManager::genDataEvents(): Peer of sock index %d gone.", sock_index);
    close(sock_index);
    return true;
  }
  Connection &connection = m_connections[sock_index];
  Time now = std::chrono::steady_clock::now();
  // Each message has a deadline of its own from its first byte: a peer
  // that sends a byte now and then never stalls, but runs out of time.
  if (waiting == 0) {
    connection.arriving_offset = -1;
  } else if (connection.arriving_offset != connection.read_offset) {
    connection.arriving_offset = connection.read_offset;
    connection.arriving_since = now;
  }
  auto arriving = std::chrono::duration_cast<std::chrono::milliseconds>(now - connection.arriving_since).count();
  if (waiting > 0 && m_message_timeout_ms > 0 && arriving >= m_message_timeout_ms) {
    log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d has taken %lld ms over one message and holds "
                 "%d bytes of it (network_message_timeout %d ms). Closing it.",
                 sock_index, static_cast<long long>(arriving), waiting, m_message_timeout_ms);
    close(sock_index);
    return true;
  }
  if (waiting != connection.waiting_seen || waiting == 0) {
    connection.waiting_seen = waiting;
    connection.progress_at = now;
    return false;
  }
  auto stalled = std::chrono::duration_cast<std::chrono::milliseconds>(now - connection.progress_at).count();
  if (m_stall_timeout_ms <= 0 || stalled < m_stall_timeout_ms) return false;
  log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d holds %d bytes of an incomplete message with "
               "nothing more for %lld ms. Closing it.",
               sock_index, waiting, static_cast<long long>(stalled));
  close(sock_index);
  return true;
}

int NetworkManager::genDataEvents(int sock_index) {
  if (!isConnected(sock_index)) return 0;
  LogManager &log = LogManager::getInstance();
  // Whether the peer has gone is asked before the waiting bytes are counted:
  // everything it sent before leaving has arrived by then, so the count that
  // follows is final and a complete message is never closed away unread.
  bool peer_gone = peerGone(sock_index);
  int waiting = 0;
  bool known = ioctl(m_connections[sock_index].socket, FIONREAD, &waiting) == 0;
  if (!known) {
    int code = errno;
    log.writeLog("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
    logSystemError(code);
  } else if (waiting < MESSAGE_LENGTH_BYTES) {
    closeIfHopeless(sock_index, waiting, peer_gone);
    return 0;
  }

  int length = 0;
  int peeked = peekLength(sock_index, length, "genDataEvents");
  if (peeked < 0) return -1;
  // Fewer than four bytes are no complete message.
  if (peeked == 0) return 0;
  if (length < MESSAGE_LENGTH_BYTES || length > MAX_MESSAGE_BYTES) {
    refuseLength(sock_index, length, "genDataEvents");
    return -1;
  }
  if (isData(sock_index) >= length) {
    log.writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).", length);
    Connection &connection = m_connections[sock_index];
    unsigned serial = connection.serial;
    long long head = connection.read_offset;
    connection.waiting_seen = 0;
    deliver(DATA, sock_index, length);
    // Handlers may have read it, or closed connections and moved this one.
    int index = indexOf(serial);
    if (index >= 0 && m_connections[index].read_offset == head) m_connections[index].unread_offset = head;
    return 1;
  }
  if (known) closeIfHopeless(sock_index, waiting, peer_gone);
  return 0;
}

long NetworkManager::getMessagesReceived() const { return m_messages_received; }

int NetworkManager::countNewUnreadMessages() {
  int count = 0;
  for (Connection &connection : m_connections) {
    if (connection.socket < 0 || connection.unread_offset != connection.read_offset) continue;
    if (connection.counted_offset == connection.read_offset) continue;
    connection.counted_offset = connection.read_offset;
    count++;
  }
  return count;
}

void NetworkManager::setStallTimeout(int milliseconds) { m_stall_timeout_ms = milliseconds; }
int NetworkManager::getStallTimeout() const { return m_stall_timeout_ms; }
void NetworkManager::setMessageTimeout(int milliseconds) { m_message_timeout_ms = milliseconds; }
int NetworkManager::getMessageTimeout() const { return m_message_timeout_ms; }

int NetworkManager::send(const std::string &message, int sock_index) {
  LogManager &log = LogManager::getInstance();
  if (!isConnected(sock_index)) {
    log.writeLog("NetworkManager::send(): Error! Sock index %d not connected.", sock_index);
    return -1;
  }
  if (message.size() > static_cast<std::size_t>(MAX_MESSAGE_BYTES - MESSAGE_LENGTH_BYTES)) {
    log.writeLog("NetworkManager::send(): Error! Message of %zu bytes longer than the maximum of %d.", message.size(),
                 MAX_MESSAGE_BYTES - MESSAGE_LENGTH_BYTES);
    return -1;
  }
  int32_t length = static_cast<int32_t>(message.size()) + MESSAGE_LENGTH_BYTES;
  std::string bytes(reinterpret_cast<const char *>(&length), sizeof(length));
  bytes += message;

  Connection &connection = m_connections[sock_index];
  if (connection.outgoing.size() + bytes.size() > static_cast<std::size_t>(MAX_QUEUED_BYTES)) {
    log.writeLog("NetworkManager::send(): Error! Sock index %d would have %zu bytes queued, past the limit of %d: its "
                 "peer is not reading. Closing it.",
                 sock_index, connection.outgoing.size() + bytes.size(), MAX_QUEUED_BYTES);
    close(sock_index);
    return -2;
  }
  // Queued behind what is already waiting, so messages keep their order.
  connection.outgoing += bytes;
  if (drain(connection) != 0) {
    close(sock_index);
    return -2;
  }
  return 0;
}

int NetworkManager::drain(Connection &connection) {
  std::size_t sent = 0;
  int code = 0;
  while (sent < connection.outgoing.size()) {
    ssize_t now = ::send(connection.socket, connection.outgoing.data() + sent, connection.outgoing.size() - sent,
                         MSG_NOSIGNAL | MSG_DONTWAIT);
    if (now >= 0) {
      sent += static_cast<std::size_t>(now);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) code = errno;
    break;
  }
  connection.outgoing.erase(0, sent);
  if (code == 0) return 0;
  LogManager::getInstance().writeLog("NetworkManager::send(): Error! send() returned:");
  logSystemError(code);
  return -1;
}

int NetworkManager::sendQueued() {
  std::vector<unsigned> failed;
  for (Connection &connection : m_connections)
    if (connection.socket >= 0 && !connection.outgoing.empty() && drain(connection) != 0)
      failed.push_back(connection.serial);
  // Closing runs handlers that may close others: each is found again.
  for (unsigned serial : failed) {
    int index = indexOf(serial);
    if (index >= 0) close(index);
  }
  return failed.empty() ? 0 : -1;
}

int NetworkManager::getQueuedBytes(int sock_index) const {
  if (sock_index < 0 || sock_index >= getNumConnections()) return -1;
  return static_cast<int>(m_connections[sock_index].outgoing.size());
}

int NetworkManager::receive(std::string &message, int sock_index) {
  LogManager &log = LogManager::getInstance();
  if (!isConnected(sock_index)) {
    log.writeLog("NetworkManager::receive(): Error! Sock index %d not connected.", sock_index);
    return -1;
  }
  int waiting = isData(sock_index);
  if (waiting < 0) return -2;
  if (waiting < MESSAGE_LENGTH_BYTES) return -1;
  int length = 0;
  int peeked = peekLength(sock_index, length, "receive");
  if (peeked < 0) return -2;
  if (peeked == 0) return -1;
  if (length < MESSAGE_LENGTH_BYTES || length > MAX_MESSAGE_BYTES) {
    refuseLength(sock_index, length, "receive");
    return -2;
  }
  if (waiting < length) return -1;

  std::string bytes(static_cast<std::size_t>(length), '\0');
  std::size_t got = 0;
  int socket = m_connections[sock_index].socket;
  while (got < bytes.size()) {
    ssize_t now = recv(socket, &bytes[got], bytes.size() - got, 0);
    if (now > 0) {
      got += static_cast<std::size_t>(now);
      continue;
    }
    if (now < 0 && errno == EINTR) continue;
    // The whole message was reported waiting, so anything else is a failure.
    int code = now == 0 ? ECONNRESET : errno;
    log.writeLog("NetworkManager::receive(): Error! recv() returned:");
    logSystemError(code);
    close(sock_index);
    return -2;
  }
  message = bytes.substr(MESSAGE_LENGTH_BYTES);
  m_connections[sock_index].read_offset += length;
  m_messages_received++;
  return length - MESSAGE_LENGTH_BYTES;
}

}  // namespace vt
