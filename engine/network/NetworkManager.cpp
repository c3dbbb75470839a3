// The network manager's life and its list of connections.
#include "vantor/network/NetworkManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vantor/base/EventTypes.h"
#include "vantor/core/Config.h"
#include "vantor/core/EventSource.h"
#include "vantor/core/LogManager.h"

namespace vt {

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

namespace {

// Objects' interest in these events is registered with this manager.
Manager &raiser() { return NetworkManager::getInstance(); }
[[maybe_unused]] const bool g_events_declared =
    declareEventSource(NETWORK_EVENT, raiser) &&
    declareEventSource(KEYBOARD_NETWORK_EVENT, raiser) &&
    declareEventSource(MOUSE_NETWORK_EVENT, raiser) &&
    declareEventSource(CUSTOM_NETWORK_EVENT, raiser);

}  // namespace

bool NetworkManager::isValid(std::string event_type) {
  if (eventSource(event_type) == this) return true;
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

void NetworkManager::setStallTimeout(int milliseconds) { m_stall_timeout_ms = milliseconds; }
int NetworkManager::getStallTimeout() const { return m_stall_timeout_ms; }
void NetworkManager::setMessageTimeout(int milliseconds) { m_message_timeout_ms = milliseconds; }
int NetworkManager::getMessageTimeout() const { return m_message_timeout_ms; }

}  // namespace vt
