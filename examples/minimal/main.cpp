// A window, an '@' walked with W A S D or the arrow keys, and a HUD value that
// counts the steps taken. Q or Escape quits. An optional argument stops the
// game after that many frames (the way it runs headless in the tests).
#include <cstdlib>

#include <vantor/vt.h>

class Walker : public vt::Object {
 public:
  explicit Walker(int frame_limit) : m_frame_limit(frame_limit) {
    setType("Walker");
    setPosition(vt::Vector(40, 12));
    registerInterest(vt::KEYBOARD_EVENT);
    registerInterest(vt::STEP_EVENT);
  }

  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::STEP_EVENT) {
      auto *step = static_cast<const vt::EventStep *>(event);
      if (m_frame_limit > 0 && step->getStepCount() >= m_frame_limit)
        vt::GameManager::getInstance().setGameOver();
      return 1;
    }
    if (event->getType() != vt::KEYBOARD_EVENT) return 0;
    auto *key = static_cast<const vt::EventKeyboard *>(event);
    if (key->getKeyboardAction() == vt::KEY_PRESSED &&
        (key->getKey() == vt::Q || key->getKey() == vt::ESCAPE)) {
      vt::GameManager::getInstance().setGameOver();
      return 1;
    }
    if (key->getKeyboardAction() != vt::KEY_DOWN) return 0;
    switch (key->getKey()) {
      case vt::W: case vt::UPARROW: return walk(vt::Vector(0, -0.5f));
      case vt::S: case vt::DOWNARROW: return walk(vt::Vector(0, 0.5f));
      case vt::A: case vt::LEFTARROW: return walk(vt::Vector(-1, 0));
      case vt::D: case vt::RIGHTARROW: return walk(vt::Vector(1, 0));
      default: return 0;
    }
  }

  int draw() override {
    return vt::DisplayManager::getInstance().drawCh(getPosition(), '@', vt::YELLOW);
  }

 private:
  int walk(vt::Vector delta) {
    if (vt::WorldManager::getInstance().moveObject(this, getPosition() + delta) == 0) {
      vt::EventView steps("Steps", 1, true);  // add 1 to every HUD labelled "Steps"
      vt::WorldManager::getInstance().onEvent(&steps);
    }
    return 1;
  }

  int m_frame_limit;
};

int main(int argc, char *argv[]) {
  vt::GameManager &game = vt::GameManager::getInstance();
  game.catchStopSignals();  // Ctrl+C and SIGTERM end the game cleanly
  if (game.startUp() != 0) return 1;  // the reason is in vantor.log

  auto *hud = new vt::ViewObject;
  hud->setViewString("Steps");
  hud->setLocation(vt::TOP_LEFT);
  new Walker(argc > 1 ? std::atoi(argv[1]) : 0);

  game.run();
  game.shutDown();
  return 0;
}
