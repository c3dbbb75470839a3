// Sending: messages framed with their length, queued while the system cannot take them.
#include "vantor/network/NetworkManager.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

#include "vantor/core/LogManager.h"

namespace vt {

// Returns -1 when nothing was queued and the connection is left as it was, -2 when the connection
// has been closed. A 0 means accepted, not delivered: some or all of the bytes may still wait in
// outgoing for sendQueued().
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
  // The length counts its own prefix as well as the text, and goes out in the machine's own byte
  // order. The size check above keeps the sum within MAX_MESSAGE_BYTES, so the cast loses nothing.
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
    // MSG_DONTWAIT makes a full socket buffer return EAGAIN instead of stalling the caller;
    // MSG_NOSIGNAL makes a vanished peer an error code instead of a SIGPIPE that would end the
    // program.
    ssize_t now = ::send(connection.socket, connection.outgoing.data() + sent, connection.outgoing.size() - sent,
                         MSG_NOSIGNAL | MSG_DONTWAIT);
    if (now >= 0) {
      sent += static_cast<std::size_t>(now);
      continue;
    }
    if (errno == EINTR) continue;
    // A full buffer leaves code at 0, so it counts as success with bytes left over. The error is
    // copied at once because later calls may change errno.
    if (errno != EAGAIN && errno != EWOULDBLOCK) code = errno;
    break;
  }
  // Only what the system took is dropped: with 10 bytes queued and 6 taken, the last 4 stay in
  // front for the next call.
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
    // A negative index means a handler run by an earlier close has already removed this
    // connection.
    if (index >= 0) close(index);
  }
  return failed.empty() ? 0 : -1;
}

int NetworkManager::getQueuedBytes(int sock_index) const {
  if (sock_index < 0 || sock_index >= getNumConnections()) return -1;
  return static_cast<int>(m_connections[sock_index].outgoing.size());
}

}  // namespace vt
