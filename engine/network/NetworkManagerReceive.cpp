// Receiving: what is waiting on a connection, DATA events, taking messages off.
#include "vantor/network/NetworkManager.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// Copies the bytes because the buffer need not be aligned for an integer. No byte order is
// converted; a message with 5 bytes of content carries the length 9.
int readLength(const char *bytes) {
  int32_t length;
  memcpy(&length, bytes, sizeof(length));
  return length;
}

}  // namespace

int NetworkManager::isData(int sock_index) const {
  LogManager &log = LogManager::getInstance();
  if (!isConnected(sock_index)) {
    log.writeLog("NetworkManager::isData(): Error! Sock index %d not connected.", sock_index);
    return -1;
  }
  int waiting = 0;
  // FIONREAD counts the bytes without taking them. The count includes length prefixes and may span
  // several messages.
  if (ioctl(m_connections[sock_index].socket, FIONREAD, &waiting) != 0) {
    int code = errno;
    log.writeLog("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
    logSystemError(code);
    return -1;
  }
  return waiting;
}

// MSG_PEEK leaves the prefix on the connection, so receive() can later take the message from its
// first byte. An empty non-blocking socket makes recv() fail and gives -1, which is why callers
// first look at the number of waiting bytes.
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
  // This runs CLOSE handlers and removes the connection, so callers return without using the index
  // again.
  close(sock_index);
}

bool NetworkManager::peerGone(int sock_index) const {
  // POLLRDHUP, the peer having shut its sending side, is reported only when asked for; POLLHUP and
  // POLLERR come unasked. The zero timeout keeps this from waiting.
  struct pollfd fd = {m_connections[sock_index].socket, POLLIN | POLLRDHUP, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Called once genDataEvents() has found no complete message. The peer is looked at first, then the
// deadline of the whole message, then the time since the last change.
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
    // Forgets the old message, so the next byte to arrive starts a new clock.
    connection.arriving_offset = -1;
  } else if (connection.arriving_offset != connection.read_offset) {
    // The read offset identifies a message, since it moves on only when receive() takes one. More
    // bytes of the same message therefore leave its clock running.
    connection.arriving_offset = connection.read_offset;
    connection.arriving_since = now;
  }
  auto arriving = std::chrono::duration_cast<std::chrono::milliseconds>(now - connection.arriving_since).count();
  // With nothing waiting, the start time belongs to an earlier message, so the byte count is
  // tested too.
  if (waiting > 0 && m_message_timeout_ms > 0 && arriving >= m_message_timeout_ms) {
    log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d has taken %lld ms over one message and holds "
                 "%d bytes of it (network_message_timeout %d ms). Closing it.",
                 sock_index, static_cast<long long>(arriving), waiting, m_message_timeout_ms);
    close(sock_index);
    return true;
  }
  // Any change in the count is progress, and an empty connection counts as progress too, so an
  // idle one never stalls. If 10 bytes were seen and 10 are still there, the clock runs on from
  // when they were first seen.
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
  // If the count fails, the peek below still gets a chance to find a message, but the timeouts are
  // skipped because they need a valid count.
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
  // The bytes are counted again because more may have arrived since the first count. A failed
  // count gives -1, which is below every valid length.
  if (isData(sock_index) >= length) {
    log.writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).", length);
    Connection &connection = m_connections[sock_index];
    // Serial and offset are copied because handlers may change the list, after which the reference
    // can no longer be used.
    unsigned serial = connection.serial;
    long long head = connection.read_offset;
    // Ensures that part of a later message with the same byte count is seen as a change and not as
    // a stall.
    connection.waiting_seen = 0;
    deliver(DATA, sock_index, length);
    // Handlers may have read it, or closed connections and moved this one.
    int index = indexOf(serial);
    // An unchanged read offset means that no handler took this message; the mark is what
    // countNewUnreadMessages() looks for.
    if (index >= 0 && m_connections[index].read_offset == head) m_connections[index].unread_offset = head;
    return 1;
  }
  if (known) closeIfHopeless(sock_index, waiting, peer_gone);
  return 0;
}

long NetworkManager::getMessagesReceived() const { return m_messages_received; }

// Compares offsets instead of keeping flags, so reading a message clears its marks by itself. An
// unread message at offset 0 is counted once; after its 9 bytes are read the head is at 9 and
// neither mark matches.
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
  // An incomplete message stays on the connection, and a later call finds it from its prefix
  // again.
  if (waiting < length) return -1;

  // The length was checked above, so a peer cannot make this buffer larger than MAX_MESSAGE_BYTES.
  std::string bytes(static_cast<std::size_t>(length), '\0');
  std::size_t got = 0;
  int socket = m_connections[sock_index].socket;
  while (got < bytes.size()) {
    // recv() may return less than was asked for, so each part is placed behind the last. Asking
    // only for the remainder leaves the next message untouched.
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
  // The caller's string is changed only here, so a failed call leaves it as it was. A length of 4
  // gives an empty message and a return value of 0.
  message = bytes.substr(MESSAGE_LENGTH_BYTES);
  // Advances by the whole length, prefix included, which gives the next message an offset of its
  // own and restarts its clocks and marks.
  m_connections[sock_index].read_offset += length;
  m_messages_received++;
  return length - MESSAGE_LENGTH_BYTES;
}

}  // namespace vt
