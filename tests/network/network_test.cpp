/*
 * Tests the network manager over real loopback sockets. A fixture starts the singletons, opens a
 * server on a port picked by the system and plays the remote side with plain sockets, so the tests
 * choose the exact bytes sent. A recorder object keeps the events the manager raises, and the
 * tests compare these with return values and captured log text. Since bytes and connections arrive
 * with a delay, helpers poll for up to about a second before a test asserts. Messages carry a
 * four-byte length that counts itself. Two tests do without the fixture: one checks the event
 * class alone, the other runs the whole game loop against a peer on a second thread.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "EventNetwork.h"
#include "GameManager.h"
#include "NetworkManager.h"
#include "Object.h"
#include "WorldManager.h"
#include "test_support.h"

namespace {

// Keeps an event's label, socket index and byte count by value, so a test can compare a whole
// sequence with a list such as {{vt::DATA, 0, 10}, {vt::CLOSE, 0, 0}}.
struct Seen {
  int label;
  int index;
  int bytes;
  bool operator==(const Seen &other) const {
    return label == other.label && index == other.index && bytes == other.bytes;
  }
};

// GoogleTest picks this operator up to print the entries of a failed vector comparison in readable
// form.
std::ostream &operator<<(std::ostream &out, const Seen &seen) {
  return out << "{" << seen.label << "," << seen.index << "," << seen.bytes << "}";
}

// Records every network event; an optional action runs inside the handler.
class Recorder : public vt::Object {
 public:
  Recorder() { registerInterest(vt::NETWORK_EVENT); }
  int eventHandler(const vt::Event *event) override {
    // The type has to be checked before the cast below, which is valid for network events alone.
    if (event->getType() != vt::NETWORK_EVENT) return 0;
    const vt::EventNetwork *network = static_cast<const vt::EventNetwork *>(event);
    seen.push_back({network->getLabel(), network->getSocketIndex(), network->getBytes()});
    // An empty std::function throws when called, so tests that set no action depend on this check.
    if (action) action(*network);
    return 1;
  }
  std::vector<Seen> seen;
  std::function<void(const vt::EventNetwork &)> action;
};

// Copies the integer's bytes in host order; the explicit count of 4 keeps zero bytes, which a C
// string conversion would stop at.
std::string lengthPrefix(int32_t length) { return std::string(reinterpret_cast<const char *>(&length), 4); }

// A port on the loopback address that nothing listens on at the moment.
int unusedPort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, so the system picks a free one; getsockname() then reads back
  // which, and closing the probe releases it for the caller.
  bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration is a singleton, so settings loaded by one test, such as a port, would
    // otherwise carry over into the next.
    vt::Config::getInstance().reset();
    vt::WorldManager::getInstance().startUp();
    ASSERT_EQ(nm().startUp(), 0);
    // Comes after the managers are started because the constructor registers for network events at
    // once.
    m_recorder = new Recorder();
  }
  void TearDown() override {
    // A test that closes a peer itself must also clear m_peers, or this loop would close the same
    // descriptor number a second time.
    for (int peer : m_peers) close(peer);
    // One test shuts the manager down itself, hence the check.
    if (nm().isStarted()) nm().shutDown();
    vt::WorldManager::getInstance().shutDown();
  }

  static vt::NetworkManager &nm() { return vt::NetworkManager::getInstance(); }

  int serve() {
    // Port "0" lets the system choose, so runs do not collide on a fixed number; callers get the
    // real port back.
    EXPECT_EQ(nm().setServer("0"), 0);
    return nm().getServerPort();
  }

  // A plain client socket connected to the server on the loopback address.
  int dial(int port) {
    int peer = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The system completes the connection while it waits in the server's queue, so this succeeds
    // before nm().accept() is called and one thread can play both sides. The descriptor goes to
    // m_peers, which TearDown() closes.
    EXPECT_EQ(connect(peer, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    m_peers.push_back(peer);
    return peer;
  }

  // accept() until a connection is taken or a second has passed.
  int acceptOne() {
    for (int tries = 0; tries < 200; tries++) {
      int result = nm().accept();
      // Only -1 is retried. An index, or the -2 of a manager that is no server, is returned at
      // once. A connection refused over the limit also gives -1, so the loop then runs through its
      // 200 tries of 5 ms.
      if (result != -1) return result;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

  static void sendRaw(int peer, const std::string &bytes) {
    // A fatal assertion leaves just this helper, not the test that called it, and it requires a
    // void return type.
    ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }

  // Waits until the connection has at least bytes waiting (or a second passed).
  static bool waitForBytes(int index, int bytes) {
    for (int tries = 0; tries < 200; tries++) {
      // isData() reports bytes without consuming them, so successive waits use running totals: 3,
      // then 9, then 10. For an index that is not connected it gives -1, and the wait times out.
      if (nm().isData(index) >= bytes) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // True when the peer sees its connection closed within a second.
  static bool peerSeesClose(int peer) {
    pollfd fd = {peer, POLLIN, 0};
    if (poll(&fd, 1, 1000) <= 0) return false;
    char byte;
    // An orderly close reads as 0 and a reset as -1; a reset can happen when the server closes
    // with bytes still unread. Both count as closed, while a byte of real data does not.
    return recv(peer, &byte, 1, 0) <= 0;
  }

  vt_test::LogCapture m_log;
  Recorder *m_recorder = nullptr;
  std::vector<int> m_peers;
};

TEST_F(NetworkTest, AcceptTakesAWaitingConnectionAndRaisesAccept) {
  EXPECT_FALSE(nm().isServer());
  // -2 tells "not a server" apart from the -1 that means nothing is waiting.
  EXPECT_EQ(nm().accept(), -2);
  EXPECT_EQ(m_log.messages(), std::vector<std::string>{"NetworkManager::accept(): Error! Not setup as server."});

  int port = serve();
  EXPECT_TRUE(nm().isServer());
  EXPECT_GT(port, 0);
  EXPECT_EQ(nm().accept(), -1) << "nothing is waiting; accept must not block";

  dial(port);
  EXPECT_EQ(acceptOne(), 0);
  EXPECT_EQ(nm().getNumConnections(), 1);
  EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::ACCEPT, 0, 0}}));
  // Still just the message from the first call: neither polling an empty queue nor taking a
  // connection logs anything.
  EXPECT_EQ(m_log.messages().size(), 1u);
}

TEST_F(NetworkTest, ConnectionBeyondTheLimitIsAcceptedAndClosedAtOnce) {
  int port = serve();
  int first = dial(port);
  ASSERT_EQ(acceptOne(), 0);
  int second = dial(port);
  // The limit is one at this point, as getMaxSockets() confirms below. The refused connection
  // raises no event, so the recorder stays at one entry.
  EXPECT_EQ(acceptOne(), -1);
  EXPECT_TRUE(peerSeesClose(second));
  EXPECT_EQ(nm().getNumConnections(), 1);
  EXPECT_EQ(m_recorder->seen.size(), 1u);

  // The first connection is untouched.
  sendRaw(first, lengthPrefix(4));
  ASSERT_TRUE(waitForBytes(0, 4));
  EXPECT_EQ(nm().genDataEvents(0), 1);

  // A higher limit admits the next one.
  EXPECT_EQ(nm().setMaxSockets(-1), -1);
  EXPECT_EQ(nm().getMaxSockets(), 1);
  EXPECT_EQ(nm().setMaxSockets(2), 0);
  dial(port);
  EXPECT_EQ(acceptOne(), 1);
  EXPECT_EQ(nm().getNumConnections(), 2);
}

TEST_F(NetworkTest, MessageArrivingInPiecesRaisesDataOnlyOnceComplete) {
  int peer = dial(serve());
  ASSERT_EQ(acceptOne(), 0);
  m_recorder->seen.clear();

  // 0A 00 00 00 announces ten bytes, the prefix included.
  std::string message = lengthPrefix(10) + "abcdef";
  // Three bytes do not even complete the prefix; the next piece brings the total to nine, one
  // short of the announced ten.
  sendRaw(peer, message.substr(0, 3));
  ASSERT_TRUE(waitForBytes(0, 3));
  EXPECT_EQ(nm().genDataEvents(0), 0);
  sendRaw(peer, message.substr(3, 6));
  ASSERT_TRUE(waitForBytes(0, 9));
  EXPECT_EQ(nm().genDataEvents(0), 0);
  EXPECT_TRUE(m_recorder->seen.empty());

  sendRaw(peer, message.substr(9));
  ASSERT_TRUE(waitForBytes(0, 10));
  EXPECT_EQ(nm().genDataEvents(0), 1);
  EXPECT_EQ(nm().genDataEvents(0), 1) << "an unread message is announced again";
  EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::DATA, 0, 10}, {vt::DATA, 0, 10}}));

  std::string payload;
  // The result counts the payload without its prefix: 10 - 4 = 6.
  EXPECT_EQ(nm().receive(payload, 0), 6);
  EXPECT_EQ(payload, "abcdef");
  EXPECT_EQ(nm().genDataEvents(0), 0);
  // With no complete message waiting, receive() returns -1 and, as the last check shows, logs
  // nothing.
  EXPECT_EQ(nm().receive(payload, 0), -1);
  EXPECT_EQ(m_recorder->seen.size(), 2u);
  EXPECT_TRUE(m_log.messages().empty());
}

TEST_F(NetworkTest, MessageOfTheMaximumLengthCompletesWithoutBeingRead) {
  int peer = dial(serve());
  ASSERT_EQ(acceptOne(), 0);
  // Prefix and body together come to exactly MAX_MESSAGE_BYTES, the largest length accepted. The
  // leading zero byte shows that the payload is not handled as a C string.
  std::string body(vt::MAX_MESSAGE_BYTES - 4, 'x');
  body[0] = '\0';
  // A blocking send this large may have to wait for buffer space, so it runs beside the polling.
  // The join comes before the ASSERT because destroying a thread that is still joinable ends the
  // program.
  std::thread writer([&] { sendRaw(peer, lengthPrefix(vt::MAX_MESSAGE_BYTES) + body); });
  bool complete = waitForBytes(0, vt::MAX_MESSAGE_BYTES);
  writer.join();
  ASSERT_TRUE(complete) << "waiting: " << nm().isData(0);
  EXPECT_EQ(nm().genDataEvents(0), 1);
  std::string payload;
  EXPECT_EQ(nm().receive(payload, 0), vt::MAX_MESSAGE_BYTES - 4);
  EXPECT_EQ(payload, body);
}

TEST_F(NetworkTest, InvalidLengthPrefixClosesTheConnection) {
  // 0 and 3 are smaller than the prefix itself, -1 is negative, and the last is one above the
  // maximum.
  const int32_t bad_lengths[] = {0, 3, -1, vt::MAX_MESSAGE_BYTES + 1};
  for (bool through_receive : {false, true}) {
    for (int32_t length : bad_lengths) {
      SCOPED_TRACE(testing::Message() << "length " << length << (through_receive ? " via receive" : ""));
      // The server outlives the connections closed in earlier rounds, so it is set up once, and
      // each new connection gets index 0 again.
      if (!nm().isServer()) serve();
      int peer = dial(nm().getServerPort());
      ASSERT_EQ(acceptOne(), 0);
      m_recorder->seen.clear();
      std::string before = m_log.text();

      sendRaw(peer, lengthPrefix(length) + "zz");
      ASSERT_TRUE(waitForBytes(0, 6));
      std::string payload = "untouched";
      if (through_receive) {
        // The two ways of finding the bad prefix report it differently: receive() gives -2 and
        // leaves the payload alone, genDataEvents() gives -1.
        EXPECT_EQ(nm().receive(payload, 0), -2);
        EXPECT_EQ(payload, "untouched");
      } else {
        EXPECT_EQ(nm().genDataEvents(0), -1);
      }
      EXPECT_EQ(nm().getNumConnections(), 0);
      EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::CLOSE, 0, 0}}));
      EXPECT_TRUE(peerSeesClose(peer));
      std::string logged = m_log.text().substr(before.size());
      EXPECT_TRUE(vt_test::contains(logged, "Error! Invalid message length " + std::to_string(length))) << logged;
    }
  }
}

TEST_F(NetworkTest, ShutDownClosesEveryConnectionAtIndexZero) {
  nm().setMaxSockets(2);
  int port = serve();
  int first = dial(port);
  int second = dial(port);
  ASSERT_EQ(acceptOne(), 0);
  ASSERT_EQ(acceptOne(), 1);
  m_recorder->seen.clear();
  std::vector<int> counts;
  m_recorder->action = [&](const vt::EventNetwork &) { counts.push_back(nm().getNumConnections()); };

  nm().shutDown();
  // Both events carry index 0 because the second connection moves down once the first is removed.
  // The counts 2 and 1 show that removal follows the event.
  EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::CLOSE, 0, 0}, {vt::CLOSE, 0, 0}}));
  EXPECT_EQ(counts, (std::vector<int>{2, 1})) << "a connection is still listed while its CLOSE is delivered";
  EXPECT_EQ(nm().getNumConnections(), 0);
  EXPECT_FALSE(nm().isServer());
  EXPECT_TRUE(peerSeesClose(first));
  EXPECT_TRUE(peerSeesClose(second));
}

TEST_F(NetworkTest, BadIndexesAreRefused) {
  int peer = dial(serve());
  ASSERT_EQ(acceptOne(), 0);
  // A complete message waits at index 0 during the refused calls; the last check proves that it is
  // still there afterwards.
  sendRaw(peer, lengthPrefix(4));
  ASSERT_TRUE(waitForBytes(0, 4));
  std::string before = m_log.text();

  EXPECT_EQ(nm().genDataEvents(5), 0);
  EXPECT_EQ(nm().genDataEvents(-1), 0);
  EXPECT_EQ(m_log.text(), before) << "genDataEvents refuses silently";

  std::string payload;
  EXPECT_EQ(nm().isData(5), -1);
  EXPECT_EQ(nm().isData(-1), -1);
  EXPECT_EQ(nm().close(1), -1);
  EXPECT_EQ(nm().send("x", 3), -1);
  EXPECT_EQ(nm().receive(payload, 3), -1);
  std::vector<std::string> messages = vt_test::logMessages(m_log.text().substr(before.size()));
  EXPECT_EQ(messages, (std::vector<std::string>{"NetworkManager::isData(): Error! Sock index 5 not connected.",
                                                "NetworkManager::isData(): Error! Sock index -1 not connected.",
                                                "NetworkManager::close(): sock_index (1) out of range.",
                                                "NetworkManager::send(): Error! Sock index 3 not connected.",
                                                "NetworkManager::receive(): Error! Sock index 3 not connected."}));
  EXPECT_EQ(nm().getNumConnections(), 1);
  EXPECT_EQ(nm().genDataEvents(0), 1);
}

TEST_F(NetworkTest, ClientAndServerExchangeMessages) {
  // One manager holds both ends here: the outgoing socket takes index 0 and the accepted one index
  // 1, which uses up the limit of two.
  nm().setMaxSockets(2);
  int port = serve();
  int client = nm().connect("127.0.0.1", std::to_string(port));
  ASSERT_EQ(client, 0);
  ASSERT_EQ(acceptOne(), 1);

  // The explicit length keeps the embedded zero byte, which would otherwise cut the string to "a".
  std::string binary("a\0b\xff", 4);
  // An empty message still travels as a bare prefix of length 4, raises DATA, and must replace
  // "stale" with an empty string.
  const std::string messages[] = {"hello", "", binary};
  for (const std::string &message : messages) {
    m_recorder->seen.clear();
    ASSERT_EQ(nm().send(message, client), 0);
    int length = static_cast<int>(message.size()) + 4;
    ASSERT_TRUE(waitForBytes(1, length));
    EXPECT_EQ(nm().genDataEvents(1), 1);
    EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::DATA, 1, length}}));
    std::string received = "stale";
    EXPECT_EQ(nm().receive(received, 1), static_cast<int>(message.size()));
    EXPECT_EQ(received, message);
  }
  // And back the other way.
  ASSERT_EQ(nm().send("pong", 1), 0);
  ASSERT_TRUE(waitForBytes(client, 8));
  std::string received;
  EXPECT_EQ(nm().receive(received, client), 4);
  EXPECT_EQ(received, "pong");

  // With its prefix this would be MAX_MESSAGE_BYTES - 3 + 4, one byte too long, so send() refuses
  // it.
  EXPECT_EQ(nm().send(std::string(vt::MAX_MESSAGE_BYTES - 3, 'x'), client), -1);
  EXPECT_EQ(nm().connect("127.0.0.1", std::to_string(port)), -1) << "at the limit of two";
  EXPECT_EQ(nm().getNumConnections(), 2);
}

TEST_F(NetworkTest, ConnectFailuresAreLoggedWithTheSystemText) {
  // A connection the system refuses gives -2, unlike the -1 for being at the socket limit.
  EXPECT_EQ(nm().connect("127.0.0.1", std::to_string(unusedPort())), -2);
  std::vector<std::string> messages = m_log.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "NetworkManager::connect(): Error! connect() returned:");
  // Built from the platform's own error number and text, so the expectation holds where these
  // differ.
  EXPECT_EQ(messages[1], "\t" + std::to_string(ECONNREFUSED) + " - " + strerror(ECONNREFUSED));
  EXPECT_EQ(nm().getNumConnections(), 0);
}

TEST_F(NetworkTest, PeerThatLeavesFreesItsPlace) {
  int port = serve();
  int peer = dial(port);
  ASSERT_EQ(acceptOne(), 0);
  m_recorder->seen.clear();

  // A complete message is still delivered after the peer has gone; once it is
  // read, the connection closes.
  sendRaw(peer, lengthPrefix(6) + "hi");
  close(peer);
  m_peers.clear();
  ASSERT_TRUE(waitForBytes(0, 6));
  EXPECT_EQ(nm().genDataEvents(0), 1);
  std::string payload;
  EXPECT_EQ(nm().receive(payload, 0), 2);
  // Closing after the peer has left is not an error: the result is 0 instead of the -1 for a bad
  // prefix, and CLOSE is raised.
  EXPECT_EQ(nm().genDataEvents(0), 0);
  EXPECT_EQ(nm().getNumConnections(), 0);
  EXPECT_EQ(m_recorder->seen, (std::vector<Seen>{{vt::DATA, 0, 6}, {vt::CLOSE, 0, 0}}));
  EXPECT_TRUE(m_log.messages().empty());

  // A peer that leaves halfway through a message is closed with a warning.
  peer = dial(port);
  ASSERT_EQ(acceptOne(), 0);
  // The prefix announces 40 bytes but 4 + 4 = 8 arrive, the figure the warning quotes.
  sendRaw(peer, lengthPrefix(40) + "part");
  close(peer);
  m_peers.clear();
  ASSERT_TRUE(waitForBytes(0, 8));
  EXPECT_EQ(nm().genDataEvents(0), 0);
  EXPECT_EQ(nm().getNumConnections(), 0);
  EXPECT_EQ(m_log.messages(),
            std::vector<std::string>{
                "NetworkManager::genDataEvents(): Warning! Peer of sock index 0 gone with 8 bytes of an incomplete "
                "message."});
}

TEST_F(NetworkTest, ServerListensWhereTheConfigurationSays) {
  vt::Config &config = vt::Config::getInstance();
  EXPECT_EQ(config.getNetworkPort(), "9876");
  EXPECT_EQ(config.getNetworkAddress(), "127.0.0.1");

  int port = unusedPort();
  config.loadConfig("network_port:" + std::to_string(port) + ",network_address:localhost,");
  ASSERT_EQ(nm().setServer(), 0);
  EXPECT_EQ(nm().getServerPort(), port);
  // A second setup is refused with a warning and leaves the first intact, as the connection
  // accepted next shows.
  EXPECT_EQ(nm().setServer(), -1);
  dial(port);
  EXPECT_EQ(acceptOne(), 0);
  EXPECT_EQ(m_log.messages(),
            std::vector<std::string>{"NetworkManager::setServer(): Warning! Already set up as server."});
}

TEST_F(NetworkTest, OnlyNetworkEventTypesMayBeRegistered) {
  EXPECT_EQ(m_recorder->registerInterest(vt::KEYBOARD_NETWORK_EVENT), 0);
  // Asking the manager directly for a type it does not handle logs twice, first from its validity
  // check and then from the registration.
  EXPECT_EQ(nm().registerInterest(m_recorder, vt::STEP_EVENT), -1);
  EXPECT_EQ(m_log.messages(),
            (std::vector<std::string>{
                "NetworkManager::isValid(): Error! NetworkManager does not handle vt-step.",
                "Manager(NetworkManager)::registerInterest(): Event 'vt-step' not valid for this Manager"}));
}

TEST(EventNetworkTest, LabelsOutsideTheKnownRangeBecomeUndefined) {
  vt_test::LogCapture log;
  vt::EventNetwork event(vt::DATA);
  EXPECT_EQ(event.getType(), "vt-network");
  EXPECT_EQ(event.getSocketIndex(), -1);
  EXPECT_EQ(event.getBytes(), 0);
  // Pairs of the label given and the label expected. -1 is accepted silently; 7, -2 and 4 turn
  // into -1 and are logged. The fourth log line comes from the constructor call below, which
  // reports a bad label in the same way.
  const int labels[][2] = {{-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, -1}, {-2, -1}, {4, -1}};
  for (const auto &entry : labels) {
    event.setLabel(entry[0]);
    EXPECT_EQ(event.getLabel(), entry[1]) << entry[0];
  }
  EXPECT_EQ(vt::EventNetwork(7).getLabel(), vt::UNDEFINED_NETWORK_LABEL);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"EventNetwork::setLabel(): Undefined type (7).",
                                                      "EventNetwork::setLabel(): Undefined type (-2).",
                                                      "EventNetwork::setLabel(): Undefined type (4).",
                                                      "EventNetwork::setLabel(): Undefined type (7)."}));
}

// Reads each message as it arrives inside the game loop and ends the game on
// "bye", or after about five seconds should it never come.
class Reader : public vt::Object {
 public:
  Reader() {
    registerInterest(vt::NETWORK_EVENT);
    registerInterest(vt::STEP_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    // The step counter advances on step events alone, because && stops at the first false operand.
    // At the configured 5 ms per frame, 1000 steps make about five seconds.
    if (event->getType() == vt::STEP_EVENT && ++m_steps > 1000) vt::GameManager::getInstance().setGameOver(true);
    if (event->getType() != vt::NETWORK_EVENT) return 0;
    const vt::EventNetwork *network = static_cast<const vt::EventNetwork *>(event);
    if (network->getLabel() != vt::DATA) return 1;
    std::string message;
    // Reading inside the handler consumes the message, so it is not announced again in a later
    // frame.
    if (vt::NetworkManager::getInstance().receive(message, network->getSocketIndex()) >= 0) got.push_back(message);
    if (message == "bye") vt::GameManager::getInstance().setGameOver(true);
    return 1;
  }
  std::vector<std::string> got;

 private:
  int m_steps = 0;
};

TEST(NetworkLoopTest, GameLoopAcceptsAndDeliversMessagesWhenNetworkingIsOn) {
  std::string dir = vt_test::makeTempDir();
  vt_test::writeFile(dir + "/vt-config.txt", "frame_time:5,headless:true,networking:true,network_port:0,\n");
  // Both variables must be set before startUp(), and the reset drops any settings left from
  // earlier tests.
  setenv("VANTOR_CONFIG", (dir + "/vt-config.txt").c_str(), 1);
  setenv("VANTOR_LOG", (dir + "/vantor.log").c_str(), 1);
  vt::Config::getInstance().reset();

  vt::GameManager &game = vt::GameManager::getInstance();
  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);
  ASSERT_TRUE(network.isStarted());
  ASSERT_EQ(network.setServer(), 0);
  int port = network.getServerPort();
  Reader *reader = new Reader();

  // The peer writes from its own thread while the loop runs.
  std::thread peer([port] {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0) {
      for (const char *text : {"one", "two", "bye"}) {
        std::string message = lengthPrefix(static_cast<int32_t>(strlen(text)) + 4) + text;
        ::send(fd, message.data(), message.size(), 0);
        // The pause spreads the messages over several 5 ms frames, and the longer one after the
        // loop keeps the connection open while "bye" is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(fd);
  });
  game.run();
  // Copied before the shutdown, so the final check does not depend on the reader still existing.
  std::vector<std::string> got = reader->got;
  peer.join();
  game.shutDown();
  // The environment belongs to the whole process, so later tests would otherwise inherit these
  // paths.
  unsetenv("VANTOR_CONFIG");
  unsetenv("VANTOR_LOG");

  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "bye"}));
  EXPECT_FALSE(network.isStarted());
}

}  // namespace
