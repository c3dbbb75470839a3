#pragma once
/// \file
/// The network event.

#include "vantor/base/Event.h"

namespace vt {

/// What happened on a connection. The value 1 is a valid label that nothing
/// raises.
enum NetworkLabel : int {
  UNDEFINED_NETWORK_LABEL = -1,  ///< no label set
  ACCEPT = 0,  ///< a server accepted a new connection
  CLOSE = 2,  ///< a connection is closing (still at its index)
  DATA = 3,  ///< a complete message is waiting to be received
};

/// Raised by the network manager for a connection that was accepted, is being
/// closed, or holds a complete message.
class EventNetwork : public Event {
 public:
  /// An event of type NETWORK_EVENT with this label, socket index -1 and no bytes.
  explicit EventNetwork(int label);

  /// A label outside -1 to 3 is logged and stored as UNDEFINED_NETWORK_LABEL.
  void setLabel(int label);
  /// ACCEPT, CLOSE or DATA (UNDEFINED_NETWORK_LABEL when none was valid).
  int getLabel() const;
  /// Sets the index of the connection concerned.
  void setSocketIndex(int socket_index);
  /// The index of the connection concerned, for NetworkManager::send() and receive().
  int getSocketIndex() const;
  /// For DATA: the length of the waiting message, its length prefix included.
  void setBytes(int bytes);
  /// For DATA, the length of the waiting message including its prefix; 0 otherwise.
  int getBytes() const;

 private:
  int m_label;
  int m_socket_index;
  int m_bytes;
};

}  // namespace vt
