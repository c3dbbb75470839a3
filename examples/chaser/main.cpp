// Chaser: collect the gems with W A S D while a chaser hunts you, finding its
// way round the walls. Being caught costs a life; the game ends when the gems
// are all taken or the lives are gone, or on Q / Escape. A number given as the
// argument ends it after that many frames (the way the tests run it headless).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <vantor/vt.h>

namespace {

const vt::Vector RUNNER_START(10, 12);
const vt::Vector CHASER_START(70, 12);
const int LIVES = 3;

// Appends a number of `bytes` bytes, least significant first (as WAV files hold them).
void putLittleEndian(std::string &out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A short rising blip, written once as a 16-bit mono WAV file so that the game
// needs no sound file of its own.
int writeBlip(const std::string &filename) {
  const std::uint32_t rate = 22050;
  std::vector<std::int16_t> samples(rate / 8);
  for (std::size_t i = 0; i < samples.size(); i++) {
    const float t = static_cast<float>(i) / rate;
    const float fade = 1.0f - static_cast<float>(i) / samples.size();
    samples[i] = static_cast<std::int16_t>(8000 * fade * std::sin(6.2832f * (500 + 2000 * t) * t));
  }
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  putLittleEndian(wav, 36 + data_bytes, 4);
  wav += "WAVEfmt ";
  putLittleEndian(wav, 16, 4);            // format block size
  putLittleEndian(wav, 1, 2);             // PCM
  putLittleEndian(wav, 1, 2);             // one channel
  putLittleEndian(wav, rate, 4);          // samples a second
  putLittleEndian(wav, rate * 2, 4);      // bytes a second
  putLittleEndian(wav, 2, 2);             // bytes a sample
  putLittleEndian(wav, 16, 2);            // bits a sample
  wav += "data";
  putLittleEndian(wav, data_bytes, 4);
  for (std::int16_t sample : samples) putLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  std::FILE *file = std::fopen(filename.c_str(), "wb");
  if (file == nullptr) return -1;
  bool written = std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
  return std::fclose(file) == 0 && written ? 0 : -1;
}

void play(const std::string &label) {
  if (vt::Sound *sound = vt::ResourceManager::getInstance().getSound(label)) sound->play();
}

// Adds amount to every HUD value with this label.
void addToHud(const std::string &label, int amount) {
  vt::EventView event(label, amount, true);
  vt::WorldManager::getInstance().onEvent(&event);
}

}  // namespace

// Objects are HARD unless told otherwise: walls block the runner, the chaser
// and the chaser's path search alike.
class Wall : public vt::Object {
 public:
  explicit Wall(vt::Vector position) {
    setType("Wall");
    static_cast<void>(setSprite("wall"));  // loaded by main() before any object
    setPosition(position);
  }
};

// SOFT: the runner walks onto a gem and is told, instead of being stopped.
class Gem : public vt::Object {
 public:
  explicit Gem(vt::Vector position) {
    setType("Gem");
    static_cast<void>(setSprite("gem"));  // loaded by main() before any object
    setSolidness(vt::SOFT);
    setPosition(position);
  }
};

class Runner : public vt::Object {
 public:
  explicit Runner(int frame_limit) : m_frame_limit(frame_limit) {
    setType("Runner");
    static_cast<void>(setSprite("runner"));  // loaded by main() before any object
    setPosition(RUNNER_START);
    registerInterest(vt::KEYBOARD_EVENT);
    registerInterest(vt::STEP_EVENT);
  }

  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::COLLISION_EVENT)
      return collide(static_cast<const vt::EventCollision *>(event));
    if (event->getType() == vt::KEYBOARD_EVENT)
      return steer(static_cast<const vt::EventKeyboard *>(event));
    if (event->getType() == vt::STEP_EVENT) {
      auto *step = static_cast<const vt::EventStep *>(event);
      if (m_frame_limit > 0 && step->getStepCount() >= m_frame_limit) endGame();
      return 1;
    }
    return 0;
  }

 private:
  int steer(const vt::EventKeyboard *key) {
    if (key->getKeyboardAction() == vt::KEY_PRESSED &&
        (key->getKey() == vt::Q || key->getKey() == vt::ESCAPE))
      endGame();
    if (key->getKeyboardAction() != vt::KEY_DOWN) return 0;
    vt::Vector delta;
    switch (key->getKey()) {
      case vt::W: delta = vt::Vector(0, -0.5f); break;
      case vt::S: delta = vt::Vector(0, 0.5f); break;
      case vt::A: delta = vt::Vector(-1, 0); break;
      case vt::D: delta = vt::Vector(1, 0); break;
      default: return 0;
    }
    vt::WorldManager::getInstance().moveObject(this, getPosition() + delta);
    return 1;
  }

  int collide(const vt::EventCollision *collision) {
    vt::Object *other = collision->getObject1() == this ? collision->getObject2()
                                                          : collision->getObject1();
    vt::WorldManager &world = vt::WorldManager::getInstance();
    if (other->getType() == "Gem") {
      world.markForDelete(other);
      play("blip");
      addToHud("Gems", 1);
      // The gem is deleted at the end of this frame, so it still counts here.
      if (world.objectsOfType("Gem").getCount() == 1) endGame();
    } else if (other->getType() == "Chaser") {
      play("blip");
      addToHud("Lives", -1);
      vt::LogManager::getInstance().writeLog("Runner: caught, %d lives left", --m_lives);
      if (m_lives == 0) endGame();
    }
    return 1;
  }

  static void endGame() { vt::GameManager::getInstance().setGameOver(); }

  int m_frame_limit;
  int m_lives = LIVES;
};

// Asks the path manager for a way to the runner twice a second; Object's own
// handler then follows the path found, at the chaser's speed. A path ends
// beside the runner, so the last step, the pounce, is the chaser's own; after
// a catch it starts again from the far side.
class Chaser : public vt::Object {
 public:
  explicit Chaser(vt::Object *prey) : m_prey(prey) {
    setType("Chaser");
    static_cast<void>(setSprite("chaser"));  // loaded by main() before any object
    setPosition(CHASER_START);
    setSpeed(0.25f);
    setAvoidCollisions(true);  // slide past wall corners the path cuts
    registerInterest(vt::STEP_EVENT);
  }

  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::STEP_EVENT) {
      vt::Vector to_prey = m_prey->getPosition() - getPosition();
      if (to_prey.getMagnitude() < 2) {
        to_prey.normalize();
        to_prey.scale(getSpeed());
        setAvoidCollisions(false);  // hit the runner, do not slide past it
        vt::WorldManager::getInstance().moveObject(this, getPosition() + to_prey);
        setAvoidCollisions(true);
      } else if (--m_replan <= 0) {
        m_replan = 15;
        vt::PathManager::getInstance().findPath(this, m_prey);
      }
      return 1;
    }
    if (event->getType() == vt::COLLISION_EVENT) {
      auto *collision = static_cast<const vt::EventCollision *>(event);
      if (collision->getObject1() == m_prey || collision->getObject2() == m_prey) {
        setPosition(CHASER_START);  // caught it: back to the far side
        m_replan = 0;
      }
      return 1;
    }
    return vt::Object::eventHandler(event);  // path events
  }

 private:
  vt::Object *m_prey;  // the runner lives as long as the game
  int m_replan = 0;
};

int main(int argc, char *argv[]) {
  vt::GameManager &game = vt::GameManager::getInstance();
  game.catchStopSignals();  // Ctrl+C and SIGTERM end the game cleanly
  if (game.startUp() != 0) return 1;  // the reason is in vantor.log

  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  for (const char *name : {"runner", "chaser", "gem", "wall"})
    if (resources.loadSprite(std::string("sprites/") + name + ".txt", name) != 0) {
      game.shutDown();
      return 1;
    }
  // Without the blip the game is only silent.
  if (writeBlip("blip.wav") == 0) static_cast<void>(resources.loadSound("blip.wav", "blip"));

  new Wall(vt::Vector(25, 9));  // across the straight way from chaser to runner
  new Wall(vt::Vector(52, 9));
  for (vt::Vector gem : {vt::Vector(30, 4), vt::Vector(40, 12), vt::Vector(48, 20), vt::Vector(60, 5)})
    new Gem(gem);
  auto *runner = new Runner(argc > 1 ? std::atoi(argv[1]) : 0);
  new Chaser(runner);

  auto *gems = new vt::ViewObject;
  gems->setViewString("Gems");
  gems->setLocation(vt::TOP_LEFT);
  auto *lives = new vt::ViewObject;
  lives->setViewString("Lives");
  lives->setValue(LIVES);
  lives->setLocation(vt::TOP_RIGHT);

  game.run();
  game.shutDown();
  return 0;
}
