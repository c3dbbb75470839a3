/*
 * Stands in for an output stream's buffer and turns the text written there into log lines. Text
 * gathers in m_pending until a flush or a full buffer ends the message; its first appearance is
 * logged and repeats are only counted. release() restores the stream's own buffer and logs the
 * totals. append() and endMessage() expect the caller to hold m_lock.
 */
#include "vantor/core/LogStreamCapture.h"

#include <utility>

#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// The message's lines, each trimmed, joined by single spaces.
std::string oneLine(const std::string &text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // On a blank line this search runs on into a later one, hence the check against end. For
    // example, " a \n\n b\r\n" becomes "a b".
    std::size_t first = text.find_first_not_of(" \t\r", start);
    if (first != std::string::npos && first < end) {
      std::size_t last = text.find_last_not_of(" \t\r", end - 1);
      if (!line.empty()) line += ' ';
      line.append(text, first, last - first + 1);
    }
    start = end + 1;
  }
  return line;
}

}  // namespace

LogStreamCapture::LogStreamCapture(std::ostream &stream, std::string tag)
    : m_stream(&stream), m_previous(stream.rdbuf()), m_tag(std::move(tag)) {
  stream.rdbuf(this);
}

LogStreamCapture::~LogStreamCapture() { release(); }

void LogStreamCapture::release() {
  std::lock_guard<std::mutex> hold(m_lock);
  // A second call, such as the destructor's after an explicit release, ends here.
  if (m_stream == nullptr) return;
  m_stream->rdbuf(m_previous);
  m_stream = nullptr;
  // Text not yet flushed still counts as a message, so it goes in before the totals.
  endMessage();
  LogManager &log = LogManager::getInstance();
  for (const std::string &message : m_order) {
    long times = m_seen[message];
    if (times > 1) log.writeLog("%s: (%ld times in all) %s", m_tag.c_str(), times, message.c_str());
  }
  if (m_unwritten > 0) log.writeLog("%s: %ld further messages not written.", m_tag.c_str(), m_unwritten);
}

LogStreamCapture::int_type LogStreamCapture::overflow(int_type ch) {
  // End-of-file carries no character; the answer must differ from eof, which would signal failure.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  char c = traits_type::to_char_type(ch);
  std::lock_guard<std::mutex> hold(m_lock);
  append(&c, 1);
  return ch;
}

std::streamsize LogStreamCapture::xsputn(const char *text, std::streamsize count) {
  std::lock_guard<std::mutex> hold(m_lock);
  append(text, static_cast<std::size_t>(count));
  return count;
}

int LogStreamCapture::sync() {
  std::lock_guard<std::mutex> hold(m_lock);
  endMessage();
  return 0;
}

void LogStreamCapture::append(const char *text, std::size_t count) {
  while (count > 0) {
    // There is room for at least one character, since a full buffer is ended below.
    std::size_t room = MAX_MESSAGE - m_pending.size();
    std::size_t taken = count < room ? count : room;
    m_pending.append(text, taken);
    text += taken;
    count -= taken;
    if (m_pending.size() >= MAX_MESSAGE) endMessage();
  }
}

void LogStreamCapture::endMessage() {
  std::string message = oneLine(m_pending);
  m_pending.clear();
  if (message.empty()) return;
  // Looked up before the limit is tested, so known messages are still counted once the list is
  // full.
  auto found = m_seen.find(message);
  if (found != m_seen.end()) {
    found->second++;
    return;
  }
  if (m_order.size() >= MAX_DISTINCT) {
    m_unwritten++;
    return;
  }
  m_seen.emplace(message, 1);
  m_order.push_back(message);
  LogManager::getInstance().writeLog("%s: %s", m_tag.c_str(), message.c_str());
}

}  // namespace vt
