// Netgame: two programs share one world over TCP through the engine's network
// manager. Each player walks an '@' of its own with W A S D (the host's is
// yellow, the guest's cyan) and sees the other's where the other program says
// it is. Q or Escape quits; when the host leaves, its guest's game ends; when
// the guest leaves, the host waits for another.
//
//   netgame host [PORT]          listen on PORT (default: network_port, 9876)
//   netgame join HOST [PORT]     play with the host at HOST
//
// The host listens on network_address (127.0.0.1 unless vt-config.txt says
// otherwise: network_address:0.0.0.0, lets other machines in). Port 0 lets
// the system choose; the host prints the port it got.
//
// With --auto FRAMES after the rest, a player walks by itself (the host five
// cells right, the guest five cells left) and stops after FRAMES frames, a
// host also as soon as its guest has left; it writes where it last saw the
// other into its log. That is how the tests play it, headless.
//
// Every message is a line of text, "at X Y": where the sender's player now
// stands. The network manager adds the length in front of it and takes it
// off again, so a message always arrives whole.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vantor/vt.h>

namespace {

const vt::Vector HOST_START(20, 12);
const vt::Vector GUEST_START(60, 12);
const int AUTO_STEPS = 5;

// Shows the other program's player where the other program puts it.
class Peer : public vt::Object {
 public:
  explicit Peer(vt::Color color) : m_color(color) {
    setType("Peer");
    setSolidness(vt::SOFT);  // the local player walks through it and is told
    setVisible(false);       // until someone is there
  }
  int draw() override { return vt::DisplayManager::getInstance().drawCh(getPosition(), '@', m_color); }

 private:
  vt::Color m_color;
};

// The connection: tells the other program where the local player stands and
// moves the peer to where the other one says its player stands.
class Link : public vt::Object {
 public:
  Link(bool hosting, Peer *peer, int auto_frames)
      : m_hosting(hosting), m_peer(peer), m_auto_frames(auto_frames) {
    setType("Link");
    setSolidness(vt::SPECTRAL);
    setVisible(false);
    registerInterest(vt::NETWORK_EVENT);
  }

  // Sends where the local player stands, when someone is there to hear it.
  void tell(vt::Vector position) {
    m_position = position;
    if (m_connection < 0) return;
    char text[64];
    std::snprintf(text, sizeof(text), "at %g %g", position.getX(), position.getY());
    vt::NetworkManager::getInstance().send(text, m_connection);
  }

  int eventHandler(const vt::Event *event) override {
    if (event->getType() != vt::NETWORK_EVENT) return 0;
    auto *network = static_cast<const vt::EventNetwork *>(event);
    switch (network->getLabel()) {
      case vt::ACCEPT:  // a guest came: it learns where the host stands
        m_connection = network->getSocketIndex();
        vt::LogManager::getInstance().writeLog("Netgame: a guest joined.");
        tell(m_position);
        return 1;
      case vt::DATA:
        return hear(network->getSocketIndex());
      case vt::CLOSE:
        return leave();
      default:
        return 0;
    }
  }

  // A guest connects itself: then the host has to learn where it stands.
  void joined(int connection) {
    m_connection = connection;
    tell(m_position);
  }

 private:
  int hear(int connection) {
    std::string message;
    if (vt::NetworkManager::getInstance().receive(message, connection) < 0) return 0;
    float x = 0, y = 0;
    if (std::sscanf(message.c_str(), "at %f %f", &x, &y) != 2) {
      vt::LogManager::getInstance().writeLog("Netgame: Warning! A message not understood: '%s'", message.c_str());
      return 1;
    }
    m_peer->setPosition(vt::Vector(x, y));
    m_peer->setVisible(true);
    return 1;
  }

  int leave() {
    vt::Vector seen = m_peer->getPosition();
    vt::LogManager::getInstance().writeLog("Netgame: the %s left; last seen at (%g, %g).",
                                           m_hosting ? "guest" : "host", seen.getX(), seen.getY());
    m_connection = -1;
    m_peer->setVisible(false);
    // Without its host a guest has nobody to play with; a host waits for the
    // next guest, unless it plays by itself and is done.
    if (!m_hosting || m_auto_frames > 0) vt::GameManager::getInstance().setGameOver();
    return 1;
  }

  bool m_hosting;
  Peer *m_peer;
  int m_auto_frames;
  int m_connection = -1;
  vt::Vector m_position;
};

class Player : public vt::Object {
 public:
  Player(vt::Vector start, vt::Color color, Link *link, int auto_frames, float auto_step)
      : m_color(color), m_link(link), m_auto_frames(auto_frames), m_auto_step(auto_step) {
    setType("Player");
    setPosition(start);
    registerInterest(vt::KEYBOARD_EVENT);
    registerInterest(vt::STEP_EVENT);
    link->tell(start);
  }

  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::STEP_EVENT) return step(static_cast<const vt::EventStep *>(event));
    if (event->getType() != vt::KEYBOARD_EVENT) return 0;
    auto *key = static_cast<const vt::EventKeyboard *>(event);
    if (key->getKeyboardAction() == vt::KEY_PRESSED && (key->getKey() == vt::Q || key->getKey() == vt::ESCAPE)) {
      vt::GameManager::getInstance().setGameOver();
      return 1;
    }
    if (key->getKeyboardAction() != vt::KEY_DOWN) return 0;
    switch (key->getKey()) {
      case vt::W: return walk(vt::Vector(0, -0.5f));
      case vt::S: return walk(vt::Vector(0, 0.5f));
      case vt::A: return walk(vt::Vector(-1, 0));
      case vt::D: return walk(vt::Vector(1, 0));
      default: return 0;
    }
  }

  int draw() override { return vt::DisplayManager::getInstance().drawCh(getPosition(), '@', m_color); }

 private:
  // Playing by itself: a cell every other frame, AUTO_STEPS times, then wait
  // for the end.
  int step(const vt::EventStep *event) {
    if (m_auto_frames <= 0) return 0;
    int count = event->getStepCount();
    if (count >= m_auto_frames) vt::GameManager::getInstance().setGameOver();
    if (count % 2 == 0 && m_auto_walked < AUTO_STEPS) {
      m_auto_walked++;
      walk(vt::Vector(m_auto_step, 0));
    }
    return 1;
  }

  int walk(vt::Vector delta) {
    if (vt::WorldManager::getInstance().moveObject(this, getPosition() + delta) == 0) m_link->tell(getPosition());
    return 1;
  }

  vt::Color m_color;
  Link *m_link;
  int m_auto_frames;
  float m_auto_step;
  int m_auto_walked = 0;
};

int usage() {
  std::fprintf(stderr, "usage: netgame host [PORT] [--auto FRAMES]\n"
                       "       netgame join HOST [PORT] [--auto FRAMES]\n");
  return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
  // The command line: a role, its address, and how to play.
  if (argc < 2) return usage();
  std::string role = argv[1];
  bool hosting = role == "host";
  if (!hosting && role != "join") return usage();
  int next = 2;
  std::string host;
  if (!hosting) {
    if (argc < 3) return usage();
    host = argv[next++];
  }
  std::string port;
  if (next < argc && std::string(argv[next]) != "--auto") port = argv[next++];
  int auto_frames = 0;
  if (next + 1 < argc && std::string(argv[next]) == "--auto") auto_frames = std::atoi(argv[next + 1]);

  // Networking is off unless the configuration turns it on: this program
  // needs it whatever vt-config.txt says.
  vt::Config::getInstance().addOverrides("networking:true,");
  vt::GameManager &game = vt::GameManager::getInstance();
  game.catchStopSignals();
  if (game.startUp() != 0) return 1;  // the reason is in vantor.log

  vt::NetworkManager &network = vt::NetworkManager::getInstance();
  auto *peer = new Peer(hosting ? vt::CYAN : vt::YELLOW);
  auto *link = new Link(hosting, peer, auto_frames);
  int connection = -1;
  if (hosting) {
    if (network.setServer(port) != 0) {
      std::fprintf(stderr, "netgame: cannot listen on port '%s' (see vantor.log)\n", port.c_str());
      game.shutDown();
      return 1;
    }
    std::printf("netgame: hosting on port %d\n", network.getServerPort());
    std::fflush(stdout);
  } else {
    connection = network.connect(host, port);
    if (connection < 0) {
      std::fprintf(stderr, "netgame: cannot reach '%s' (see vantor.log)\n", host.c_str());
      game.shutDown();
      return 1;
    }
  }
  new Player(hosting ? HOST_START : GUEST_START, hosting ? vt::YELLOW : vt::CYAN, link, auto_frames,
             hosting ? 1.0f : -1.0f);
  if (!hosting) link->joined(connection);

  auto *label = new vt::ViewObject;
  label->setViewString(hosting ? "Host" : "Guest");
  label->setDrawValue(false);
  label->setLocation(vt::TOP_LEFT);

  game.run();
  if (auto_frames > 0) {
    vt::Vector seen = peer->getPosition();
    vt::LogManager::getInstance().writeLog("Netgame: the other player was last at (%g, %g).", seen.getX(),
                                           seen.getY());
  }
  game.shutDown();
  return 0;
}
