#pragma once

#include <string>
#include <vector>

#include "EventNetwork.h"
#include "Manager.h"

namespace vt {

// Every message starts with its length: a signed 32-bit integer in the
// machine's byte order that counts the whole message, these four bytes included.
const int MESSAGE_LENGTH_BYTES = 4;
// The longest message accepted, length included. A length prefix outside
// MESSAGE_LENGTH_BYTES .. MAX_MESSAGE_BYTES closes the connection: such a
// message would never complete, or would need an unbounded buffer.
const int MAX_MESSAGE_BYTES = 65536;

// Logs the system's text for an error code as "\t<code> - <text>".
void logSystemError(int code);

// TCP connections polled from the game loop, never waited on. What happens on
// a connection (accepted, closed, a complete message waiting) reaches the
// objects registered for "vt-network" as an EventNetwork. A connection's index
// is its place in the list of connections; closing one moves the later ones
// down by one.
class NetworkManager : public Manager {
 public:
  static NetworkManager &getInstance();
  ~NetworkManager() override;

  // Accepts the four network event types and logs any other.
  bool isValid(std::string event_type) override;
  // 0 when started, 1 when the socket layer cannot be used.
  int startUp() override;
  // Closes every connection (each at index 0 in turn) and the server socket.
  void shutDown() override;

  // Sets the manager up as a server: a non-blocking listening socket on the
  // configured address (network_address, the loopback address by default) and
  // the given port, or network_port (default "9876") when port is empty. Port
  // "0" lets the system choose; getServerPort() tells which it chose.
  // 0 on success, -1 when refused, -2 on a socket error.
  int setServer(std::string port = "");
  // The port the server listens on, or -1 when not a server.
  int getServerPort() const;
  bool isServer() const;

  // Takes one waiting connection off the server socket: its index, -1 when
  // none is waiting or the limit is reached (the new connection is then
  // closed at once), -2 on error.
  int accept();
  // Connects to a server (port as in setServer()) and returns the new
  // connection's index; -1 when refused, -2 on a socket error. No event is
  // raised for it.
  int connect(std::string host, std::string port = "");
  // Closes one connection, raising CLOSE while it is still at its index.
  int close(int sock_index);
  int getNumConnections() const;
  // The most connections held at once (1 unless changed); 0 refuses all.
  int setMaxSockets(int max_sockets);
  int getMaxSockets() const;

  // The number of bytes waiting on a connection, or -1.
  int isData(int sock_index) const;
  // Raises DATA when a complete message is waiting: 1 when it did, 0 when no
  // complete message is waiting or the index is not usable, -1 when the
  // message length could not be read or is invalid. Nothing is taken off the
  // connection, so an unread message raises DATA again on every call.
  int genDataEvents(int sock_index);

  // Sends message (any bytes) with its length prefix. 0 when all of it was
  // handed to the system, -1 when refused (bad index, too long), -2 on a
  // socket error.
  int send(const std::string &message, int sock_index);
  // Takes one complete message off a connection into message, without its
  // length prefix, and returns its size; -1 when no complete message is
  // waiting or the index is not usable, -2 on a socket error or an invalid
  // length (the connection is then closed).
  int receive(std::string &message, int sock_index);

 private:
  NetworkManager();

  // A connection's socket and a serial number that stays with it while the
  // list shifts under handlers run during close().
  struct Connection {
    int socket;
    unsigned serial;
  };

  bool isConnected(int sock_index) const;
  // Reads the length prefix without taking it: 1 with length set, 0 when
  // fewer than four bytes could be read, -1 on error.
  int peekLength(int sock_index, int &length, const char *caller);
  // Logs and closes a connection whose length prefix is invalid.
  void refuseLength(int sock_index, int length, const char *caller);
  // A connection whose peer has gone and whose waiting bytes can never make
  // a complete message is closed, so that its place is free again.
  void closeIfPeerGone(int sock_index, int waiting);
  void deliver(int label, int sock_index, int bytes);
  int addConnection(int socket);

  int m_server_socket;
  std::vector<Connection> m_connections;
  int m_max_connections;
  unsigned m_next_serial;
};

}  // namespace vt
