/*
 * Holds what the network manager reports about one connection as three plain integers; only the
 * label is checked, and the constructor sends its argument through the same check as later
 * changes.
 */
#include "vantor/network/EventNetwork.h"

#include "vantor/core/LogManager.h"

namespace vt {

EventNetwork::EventNetwork(int label) : m_label(UNDEFINED_NETWORK_LABEL), m_socket_index(-1), m_bytes(0) {
  setType(NETWORK_EVENT);
  setLabel(label);
}

void EventNetwork::setLabel(int label) {
  // The range test lets 1 through as well; 4 or -2 is logged and becomes -1.
  if (label < UNDEFINED_NETWORK_LABEL || label > DATA) {
    LogManager::getInstance().writeLog("EventNetwork::setLabel(): Undefined type (%d).", label);
    label = UNDEFINED_NETWORK_LABEL;
  }
  m_label = label;
}

int EventNetwork::getLabel() const { return m_label; }
void EventNetwork::setSocketIndex(int socket_index) { m_socket_index = socket_index; }
int EventNetwork::getSocketIndex() const { return m_socket_index; }
void EventNetwork::setBytes(int bytes) { m_bytes = bytes; }
int EventNetwork::getBytes() const { return m_bytes; }

}  // namespace vt
