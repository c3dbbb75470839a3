#pragma once
/// \file
/// The network manager: TCP connections polled once per frame.

#include <chrono>
#include <string>
#include <vector>

#include "vantor/core/Manager.h"
#include "vantor/network/EventNetwork.h"

namespace vt {

/// Every message starts with its length: a signed 32-bit integer in the
/// machine's byte order that counts the whole message, these four bytes included.
const int MESSAGE_LENGTH_BYTES = 4;
/// The longest message accepted, length included. A length prefix outside
/// MESSAGE_LENGTH_BYTES .. MAX_MESSAGE_BYTES closes the connection: such a
/// message would never complete, or would need an unbounded buffer.
const int MAX_MESSAGE_BYTES = 65536;
/// The most bytes a connection may have queued for sending (bytes its peer
/// has not taken yet). A send() that would go past it closes the connection
/// with a logged error: a peer that does not read must not hold the game's
/// memory.
const int MAX_QUEUED_BYTES = 16 * MAX_MESSAGE_BYTES;

/// Logs the system's text for an error code as "\t<code> - <text>".
void logSystemError(int code);

/// TCP connections polled from the game loop, never waited on (only connect()
/// waits, a bounded time, for the server to answer). What happens on
/// a connection (accepted, closed, a complete message waiting) reaches the
/// objects registered for "vt-network" as an EventNetwork. A connection's index
/// is its place in the list of connections; closing one moves the later ones
/// down by one.
class NetworkManager : public Manager {
 public:
  /// The one network manager, created on first use.
  static NetworkManager &getInstance();
  /// Connections are closed by shutDown().
  ~NetworkManager() override;

  /// Accepts the four network event types and logs any other.
  bool isValid(std::string event_type) override;
  /// Always 0: POSIX sockets need no start-up of their own. Reads the
  /// stall timeout (network_timeout) from the configuration.
  int startUp() override;
  /// Hands over what it can of the queued bytes, then closes every connection
  /// (each at index 0 in turn) and the server socket.
  void shutDown() override;

  /// Sets the manager up as a server: a non-blocking listening socket on the
  /// configured address (network_address, the loopback address by default) and
  /// the given port, or network_port (default "9876") when port is empty. Port
  /// "0" lets the system choose; getServerPort() tells which it chose.
  /// 0 on success, -1 when refused, -2 on a socket error.
  int setServer(std::string port = "");
  /// The port the server listens on, or -1 when not a server.
  int getServerPort() const;
  /// True once setServer() succeeded.
  bool isServer() const;

  /// Takes one waiting connection off the server socket: its index, -1 when
  /// none is waiting or the limit is reached (the new connection is then
  /// closed at once), -2 on error.
  int accept();
  /// Connects to a server (port as in setServer()) and returns the new
  /// connection's index; -1 when refused, -2 on a socket error. No event is
  /// raised for it.
  int connect(std::string host, std::string port = "");
  /// Closes one connection, raising CLOSE while it is still at its index.
  int close(int sock_index);
  /// The number of open connections.
  int getNumConnections() const;
  /// The most connections held at once (1 unless changed); 0 refuses all.
  int setMaxSockets(int max_sockets);
  /// The most connections held at once.
  int getMaxSockets() const;

  /// The number of bytes waiting on a connection, or -1.
  int isData(int sock_index) const;
  /// Raises DATA when a complete message is waiting: 1 when it did, 0 when no
  /// complete message is waiting or the index is not usable, -1 when the
  /// message length could not be read or is invalid. Nothing is taken off the
  /// connection, so an unread message raises DATA again on every call.
  int genDataEvents(int sock_index);

  /// Sends message (any bytes) with its length prefix, without waiting: what
  /// the system cannot take now is queued, in order, and handed over by
  /// sendQueued(). 0 when sent or queued, -1 when refused (bad index, too
  /// long), -2 on a socket error or when the queue would pass
  /// MAX_QUEUED_BYTES (the connection is then closed).
  int send(const std::string &message, int sock_index);
  /// Hands every connection's queued bytes to the system as far as it takes
  /// them now, never waiting. A connection whose socket fails is closed with
  /// a logged error. 0, or -1 when a connection had to be closed.
  int sendQueued();
  /// The number of bytes queued on a connection for sending, or -1 for a bad index.
  int getQueuedBytes(int sock_index) const;
  /// Takes one complete message off a connection into message, without its
  /// length prefix, and returns its size; -1 when no complete message is
  /// waiting or the index is not usable, -2 on a socket error or an invalid
  /// length (the connection is then closed).
  int receive(std::string &message, int sock_index);
  /// The number of messages receive() has taken off all connections since
  /// the manager was made; the game loop compares it to see whether the
  /// handlers of its DATA events read anything.
  long getMessagesReceived() const;
  /// Counts the connections whose waiting complete message was announced by a
  /// DATA event and is still unread, each message once: a message already
  /// counted is not counted again however long it stays.
  int countNewUnreadMessages();

  /// How long a connection may hold part of a message with no more of it
  /// arriving before it is closed, in milliseconds; 0 or less: no limit.
  /// startUp() sets it from the configuration (network_timeout).
  void setStallTimeout(int milliseconds);
  /// The stall timeout in milliseconds (0 or less: no limit).
  int getStallTimeout() const;
  /// How long a message may take to arrive whole, from the moment its first
  /// byte is seen, in milliseconds; 0 or less: no limit. A peer that sends
  /// a byte now and then, never stalling for the stall timeout, is closed
  /// at this deadline. startUp() sets it from the configuration
  /// (network_message_timeout).
  void setMessageTimeout(int milliseconds);
  /// The message timeout in milliseconds (0 or less: no limit).
  int getMessageTimeout() const;

 private:
  NetworkManager();

  using Time = std::chrono::steady_clock::time_point;

  /// A connection's socket and a serial number that stays with it while the
  /// list shifts under handlers run during close().
  struct Connection {
    int socket;
    unsigned serial;
    /// Bytes sent but not yet taken by the system.
    std::string outgoing;
    /// What was waiting when last looked at, and since when: the stall clock.
    int waiting_seen;
    Time progress_at;
    /// Bytes taken off by receive(): the place of the message now at the head.
    long long read_offset;
    /// The head's place once a DATA event for it went unread, and once that
    /// was counted by countNewUnreadMessages(); -1: none.
    long long unread_offset;
    long long counted_offset;
    /// The message at the head (by its read offset) and when its first byte
    /// was seen: the message's own clock; -1: no part of one is waiting.
    long long arriving_offset;
    Time arriving_since;
  };

  bool isConnected(int sock_index) const;
  /// Reads the length prefix without taking it: 1 with length set, 0 when
  /// fewer than four bytes could be read, -1 on error.
  int peekLength(int sock_index, int &length, const char *caller);
  /// Logs and closes a connection whose length prefix is invalid.
  void refuseLength(int sock_index, int length, const char *caller);
  /// Whether the peer has closed its side (or the connection failed).
  bool peerGone(int sock_index) const;
  /// Closes a connection that holds no complete message and never will: its
  /// peer has gone, part of a message has waited past the stall timeout, or
  /// the message has taken longer than the message timeout. Otherwise notes
  /// the progress. True when it closed it.
  bool closeIfHopeless(int sock_index, int waiting, bool peer_gone);
  /// Hands as much of a connection's queue to the system as it takes now;
  /// -1 (with the error logged) when the socket failed.
  int drain(Connection &connection);
  int indexOf(unsigned serial) const;
  void deliver(int label, int sock_index, int bytes);
  int addConnection(int socket);

  int m_server_socket;
  std::vector<Connection> m_connections;
  int m_max_connections;
  unsigned m_next_serial;
  long m_messages_received;
  int m_stall_timeout_ms;
  int m_message_timeout_ms;
};

}  // namespace vt
