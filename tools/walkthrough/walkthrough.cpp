// Plays the game headless along a route of plain moves ("go to", "shoot at",
// "put the cube down") and writes the recording that gives the same run, one
// line per step with input, the route's comments kept. The recording is the
// game's walkthrough (data/walkthrough.txt); this tool only saves writing its
// steps by hand when a room changes.
//
// Usage, in the game's working directory (build/run):
//   vt-walkthrough ROUTE OUT
// Route lines ('#' comments are copied into the recording):
//   go X Y          walk to the nearest free place to (X, Y), round whatever is hard
//   exit N|S|E|W    walk out through that side's opening into the next room
//   push KEY N      hold a movement key for N steps, blocked or not
//   tap KEY         press and release a key in one step (SPACE, P, U, ...)
//   shoot blue|red X Y   click so that the shot meets the portal-ready wall
//                   piece nearest (X, Y)
//   wait N          N steps without input
//   careful on|off  walks keep clear of fizzlers (portals set) or not
//   until orbs N | room NAME | doors N | gameover | title
//                   (at most 3000 steps; "doors N": no more than N doors left)
//   show            print the room as it stands now to the standard error (to
//                   write a route; the recording is not changed)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GameStart.h"
#include "Grass.h"
#include "Hero.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ObjectListIterator.h"
#include "Portal.h"
#include "Recording.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "Wall.h"
#include "WorldManager.h"
#include "geometry.h"
#include "resources.h"

namespace {

const char *const ROOM_NAMES[] = {"00", "01", "02", "03", "04", "05",   "06", "07", "08", "09", "10", "11",
                                  "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"};

[[noreturn]] void fail(int line, const std::string &why) {
  std::fprintf(stderr, "route line %d: %s\n", line, why.c_str());
  std::exit(1);
}

Hero *theHero() {
  vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType("Hero");
  vt::ObjectListIterator li(&heroes);
  li.first();
  return li.isDone() ? nullptr : static_cast<Hero *>(li.currentObject());
}

std::string roomName(const Room *room) {
  for (const char *name : ROOM_NAMES)
    if (RoomGraph::getInstance().getRoom(name) == room) return name;
  return "?";
}

class Driver {
 public:
  std::vector<std::string> out;
  std::vector<std::string> rooms_visited;
  int step = 0;

  void comment(const std::string &text) { out.push_back(text); }

  // Every so many steps, and at the last, the line holds a check of the world,
  // so a replay that goes astray says at which step.
  static const int CHECK_EVERY = 250;

  // One loop iteration, as the game loop runs it, with the ops as this step's
  // input. A step without input gets a line only for a check; the last step
  // always has one: the replay ends at the recording's last line.
  void frame(const std::vector<vt::InputOp> &ops, bool last = false) {
    std::vector<vt::InputEvent> events = m_tape.play(ops);
    for (const vt::InputEvent &input : events) {
      if (input.kind == vt::InputEvent::KEYBOARD) {
        vt::EventKeyboard keyboard;
        keyboard.setKey(input.key);
        keyboard.setKeyboardAction(input.keyboard_action);
        vt::InputManager::getInstance().onEvent(&keyboard);
      } else if (input.kind == vt::InputEvent::MOUSE) {
        vt::EventMouse mouse;
        mouse.setMouseAction(input.mouse_action);
        mouse.setMouseButton(input.mouse_button);
        mouse.setMousePosition(input.position);
        vt::InputManager::getInstance().onEvent(&mouse);
      }
    }
    vt::EventStep event(step);
    vt::GameManager::getInstance().onEvent(&event);
    vt::WorldManager::getInstance().update();
    vt::WorldManager::getInstance().draw();
    bool check = last || (step > 0 && step % CHECK_EVERY == 0);
    if (!ops.empty() || check) {
      vt::RecordingLine line;
      line.step = step;
      line.ops = ops;
      line.has_check = check;
      if (check) line.check = vt::WorldCheck::ofWorld();
      std::string text = vt::Recording::lineText(line);
      std::size_t ops_start = text.find(' ');
      text = ops_start == std::string::npos ? "" : text.substr(ops_start);
      while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
      out.push_back("+" + std::to_string(step - m_last_line_step) + text);
      m_last_line_step = step;
    }
    step++;
    Hero *hero = theHero();
    if (hero != nullptr && hero->getRoom() != nullptr) {
      std::string name = roomName(hero->getRoom());
      if (rooms_visited.empty() || rooms_visited.back() != name) rooms_visited.push_back(name);
    }
  }
  void idle() { frame({}); }

  // Keys held for walking: at most one at a time.
  void hold(int key) {
    std::vector<vt::InputOp> ops;
    if (m_held == key) {
      idle();
      return;
    }
    if (m_held >= 0) ops.push_back(op(vt::InputOp::RELEASE, m_held));
    if (key >= 0) ops.push_back(op(vt::InputOp::PRESS, key));
    m_held = key;
    frame(ops);
  }
  void release() {
    if (m_held < 0) return;
    frame({op(vt::InputOp::RELEASE, m_held)});
    m_held = -1;
  }
  void tap(int key) {
    if (m_held >= 0) release();
    frame({op(vt::InputOp::PRESS, key), op(vt::InputOp::RELEASE, key)});
  }
  void click(bool left, vt::Vector where) {
    vt::InputOp click = op(vt::InputOp::CLICK, left ? vt::LEFT : vt::RIGHT);
    click.position = where;
    std::vector<vt::InputOp> ops;
    if (m_held >= 0) ops.push_back(op(vt::InputOp::RELEASE, m_held));
    m_held = -1;
    ops.push_back(click);
    frame(ops);
  }

 private:
  static vt::InputOp op(vt::InputOp::Type type, int code) {
    vt::InputOp result;
    result.type = type;
    result.code = code;
    return result;
  }
  vt::InputTape m_tape;
  int m_held = -1;
  int m_last_line_step = 0;
};

// While set, walks keep clear of fizzlers, which would take the portals away.
bool careful = false;

bool hardAt(Hero *hero, vt::Vector where) {
  vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(hero, where);
  vt::ObjectListIterator li(&found);
  for (li.first(); !li.isDone(); li.next()) {
    vt::Object *other = li.currentObject();
    if (other->getSolidness() == vt::HARD) return true;
    if (other->getType() == "Fizzler" && careful) return true;
  }
  return sideCrossed(vt::getWorldBox(hero, where)) != NO_SIDE;
}

const int KEYS[4] = {vt::D, vt::A, vt::S, vt::W};
const float DX[4] = {1, -1, 0, 0};
const float DY[4] = {0, 0, 0.5f, -0.5f};

// The first key of a shortest walk from the hero to the free place nearest
// the goal, or -1 when the hero stands there (or nothing nearer is free).
int firstKey(Hero *hero, vt::Vector goal, bool *arrived) {
  vt::Vector start = hero->getPosition();
  auto keyOf = [&](int i, int j) { return i * 1000 + j; };
  std::map<int, int> first;
  std::queue<std::pair<int, int>> todo;
  todo.push({0, 0});
  first[keyOf(0, 0)] = -1;
  int best = keyOf(0, 0);
  float best_d = (start - goal).getMagnitude();
  while (!todo.empty()) {
    auto [i, j] = todo.front();
    todo.pop();
    for (int k = 0; k < 4; k++) {
      int ni = i + static_cast<int>(DX[k]), nj = j + (DY[k] > 0 ? 1 : DY[k] < 0 ? -1 : 0);
      int id = keyOf(ni, nj);
      if (first.count(id)) continue;
      vt::Vector p(start.getX() + ni, start.getY() + 0.5f * nj);
      if (p.getX() < 0 || p.getX() > 80 || p.getY() < -1 || p.getY() > 27) continue;
      if (hardAt(hero, p)) continue;
      first[id] = first[keyOf(i, j)] < 0 ? k : first[keyOf(i, j)];
      float d = (p - goal).getMagnitude();
      if (d < best_d - 1e-4f) {
        best_d = d;
        best = id;
      }
      todo.push({ni, nj});
    }
  }
  *arrived = best == keyOf(0, 0);
  return first[best];
}

// The piece a shot from the hero toward `click` stops at, as the game flies
// it (2 a step; the hero's box is the shot's size), or null when it stops at
// something that is not a wall piece or leaves the world.
const vt::Object *shotStop(Hero *hero, vt::Vector click) {
  vt::Vector p = hero->getPosition();
  vt::Vector v = click - p;
  if (v.getMagnitude() < 0.01f) return nullptr;
  v.normalize();
  v.scale(2);
  vt::Box world = vt::WorldManager::getInstance().getBoundary();
  for (int i = 0; i < 80; i++) {
    p = p + v;
    if (!vt::boxContainsPosition(world, p)) return nullptr;
    vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(hero, p);
    vt::ObjectListIterator li(&found);
    for (li.first(); !li.isDone(); li.next()) {
      const vt::Object *o = li.currentObject();
      if (o->getType() == "Wall") return o;
      if (o->getType() == "Door" || o->getType() == "Locked Door" || o->getType() == "Exit Door" ||
          o->getType() == "Fizzler" || dynamic_cast<const Grass *>(o) != nullptr)
        return nullptr;
    }
  }
  return nullptr;
}

// A click whose shot meets the portal-ready wall piece nearest `target`:
// the target itself when it does, else the nearest point around it that does.
vt::Vector aimAt(Hero *hero, vt::Vector target) {
  const vt::Object *wanted = nullptr;
  float best = 1e9f;
  vt::ObjectList walls = vt::WorldManager::getInstance().objectsOfType("Wall");
  vt::ObjectListIterator li(&walls);
  for (li.first(); !li.isDone(); li.next()) {
    const Wall *wall = dynamic_cast<const Wall *>(li.currentObject());
    if (wall == nullptr || !wall->isPortalable()) continue;
    float d = (wall->getPosition() - target).getMagnitude();
    if (d < best) {
      best = d;
      wanted = wall;
    }
  }
  auto rounded = [](vt::Vector v) { return vt::Vector(std::round(v.getX() * 10) / 10, std::round(v.getY() * 10) / 10); };
  for (int r = 0; r <= 30; r++)
    for (int i = -r; i <= r; i++)
      for (int j = -r; j <= r; j++) {
        if (std::max(std::abs(i), std::abs(j)) != r) continue;
        vt::Vector click = rounded(target + vt::Vector(i * 0.1f, j * 0.1f));
        if (shotStop(hero, click) == wanted) return click;
      }
  return rounded(target);
}

// One character per object, at its position rounded to a whole column and
// row: enough to see where things stand while writing a route.
void showRoom() {
  std::vector<std::string> grid(27, std::string(80, ' '));
  auto mark = [&](vt::Vector p, char c) {
    int x = static_cast<int>(std::lround(p.getX())), y = static_cast<int>(std::lround(p.getY()));
    if (x >= 0 && x < 80 && y >= 0 && y < 27) grid[y][x] = c;
  };
  const std::map<std::string, char> symbols = {
      {"Wall", '#'},   {"Hero", 'H'},   {"Enemy", 'M'},  {"Door", 'D'},    {"Locked Door", 'L'}, {"Exit Door", 'E'},
      {"Button", 'B'}, {"Cube", 'C'},   {"Chest", 'c'},   {"Key", 'K'},    {"Grass", 'b'},   {"Turret", 'T'},
      {"Portal", 'O'}, {"Arrow", '>'},  {"Bullet", '*'},  {"Fizzler", ':'}, {"Water", '~'}, {"PowerUp", 'P'}};
  vt::ObjectList all = vt::WorldManager::getInstance().getAllObjects();
  vt::ObjectListIterator li(&all);
  std::string others;
  for (int pass = 0; pass < 2; pass++)
    for (li.first(); !li.isDone(); li.next()) {
      vt::Object *object = li.currentObject();
      auto symbol = symbols.find(dynamic_cast<Grass *>(object) != nullptr ? "Grass" : object->getType());
      bool wall = symbol != symbols.end() &&
                  (symbol->first == "Wall" || symbol->first == "Water" || symbol->first == "Fizzler");
      if (symbol == symbols.end()) {
        if (pass == 0 && object->isVisible()) others += " " + object->getType();
        continue;
      }
      // Walls first, so that what stands on or in them shows.
      if ((pass == 0) == wall) mark(object->getPosition(), symbol->second);
      if (pass == 1 && !wall)
        std::fprintf(stderr, "  %s at (%g, %g)\n", object->getType().c_str(), object->getPosition().getX(),
                     object->getPosition().getY());
    }
  for (int y = 0; y < 27; y++) std::fprintf(stderr, "%2d %s\n", y, grid[y].c_str());
  if (!others.empty()) std::fprintf(stderr, "  also:%s\n", others.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vt-walkthrough ROUTE OUT (in the game's working directory)\n");
    return 2;
  }
  std::ifstream route(argv[1]);
  if (!route) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  std::FILE *config = std::fopen("/tmp/vt-walkthrough-config.txt", "w");
  std::fputs("headless:true,\nwindow_horizontal_chars:80,\nwindow_vertical_chars:28,\nrandom_seed:7,\n", config);
  std::fclose(config);
  setenv("VANTOR_CONFIG", "/tmp/vt-walkthrough-config.txt", 1);
  setenv("VANTOR_LOG", "/tmp/vt-walkthrough.log", 1);
  vt::GameManager &game = vt::GameManager::getInstance();
  if (game.startUp() != 0) return 1;
  loadResources();
  fitWorldToRooms();
  new GameStart();

  Driver driver;
  int last_shot = -10;
  std::string text;
  int number = 0;
  while (std::getline(route, text)) {
    number++;
    std::istringstream words(text);
    std::string command;
    if (!(words >> command) || command[0] == '#') {
      driver.comment(text);
      continue;
    }
    Hero *hero = theHero();
    if (command == "go" || command == "exit") {
      vt::Vector goal;
      Room *from = hero ? hero->getRoom() : nullptr;
      std::string side;
      if (command == "go") {
        float x, y;
        if (!(words >> x >> y)) fail(number, "go X Y");
        goal = vt::Vector(x, y);
      } else {
        words >> side;
      }
      for (int n = 0;; n++) {
        if (n > 2000) fail(number, "no way there");
        hero = theHero();
        if (command == "exit") {
          if (hero->getRoom() != from) break;
          vt::Vector p = hero->getPosition();
          // Find the opening by walking to the wall's middle, then straight out.
          Room *room = hero->getRoom();
          (void)room;
          int key = side == "N" ? vt::W : side == "S" ? vt::S : side == "W" ? vt::A : vt::D;
          if (sideCrossed(vt::getWorldBox(hero, p + vt::Vector(key == vt::D ? 2 : key == vt::A ? -2 : 0,
                                                               key == vt::S ? 1 : key == vt::W ? -1 : 0))) !=
              NO_SIDE) {
            driver.hold(key);
            continue;
          }
          // Head for the opening: the floor cell in the side's wall.
          goal = p;
          for (int i = 0; i < (side == "N" || side == "S" ? ROOM_COLUMNS : ROOM_ROWS); i++) {
            int r = side == "N" ? 0 : side == "S" ? ROOM_ROWS - 1 : i;
            int c = side == "W" ? 0 : side == "E" ? ROOM_COLUMNS - 1 : i;
            vt::Vector cellPos = roomCell(r, c);
            bool wall = false;
            for (const WallRecord &w : hero->getRoom()->getWalls())
              if (std::fabs(w.x - cellPos.getX()) < 0.01f && std::fabs(w.y - cellPos.getY()) < 0.01f) wall = true;
            if (!wall) goal = cellPos;
          }
          bool arrived = false;
          int k = firstKey(hero, goal, &arrived);
          if (arrived || k < 0) {
            driver.hold(key);
          } else {
            driver.hold(KEYS[k]);
          }
          continue;
        }
        bool arrived = false;
        int k = firstKey(hero, goal, &arrived);
        if (arrived || k < 0) break;
        driver.hold(KEYS[k]);
      }
      driver.release();
    } else if (command == "push") {
      std::string key;
      int count = 0;
      words >> key >> count;
      int code = key == "W" ? vt::W : key == "A" ? vt::A : key == "S" ? vt::S : vt::D;
      for (int i = 0; i < count; i++) driver.hold(code);
      driver.release();
    } else if (command == "tap") {
      std::string key;
      words >> key;
      vt::KeyboardKey code = vt::keyFromName(key);
      if (code == vt::UNDEFINED_KEY) fail(number, "unknown key " + key);
      driver.tap(code);
    } else if (command == "shoot") {
      std::string colour;
      float x, y;
      if (!(words >> colour >> x >> y)) fail(number, "shoot blue|red X Y");
      bool blue = colour == "blue";
      Portal *before = hero->getPortal(blue);
      // The shot leaves from the hero toward the click: click where it
      // meets the panel nearest (X, Y).
      while (driver.step - last_shot < 6) driver.idle();
      last_shot = driver.step;
      driver.click(blue, aimAt(hero, vt::Vector(x, y)));
      int n = 0;
      while (hero->getPortal(blue) == before && n++ < 60) driver.idle();
      if (hero->getPortal(blue) == before) fail(number, "no portal made");
      vt::Vector at = hero->getPortal(blue)->getPosition();
      char where[64];
      std::snprintf(where, sizeof where, "portal at (%g, %g)", at.getX(), at.getY());
      std::fprintf(stderr, "line %d: %s\n", number, where);
    } else if (command == "show") {
      showRoom();
    } else if (command == "careful") {
      std::string on;
      words >> on;
      careful = on == "on";
    } else if (command == "wait") {
      int count = 0;
      words >> count;
      for (int i = 0; i < count; i++) driver.idle();
    } else if (command == "until") {
      std::string what, arg;
      words >> what >> arg;
      for (int n = 0;; n++) {
        if (n > 3000) fail(number, "never: " + text);
        hero = theHero();
        bool done = false;
        if (what == "orbs") done = shared_orb_count >= std::atoi(arg.c_str());
        if (what == "room") done = hero && roomName(hero->getRoom()) == arg;
        if (what == "doors") done = vt::WorldManager::getInstance().objectsOfType("Door").getCount() <= std::atoi(arg.c_str());
        if (what == "gameover") done = !vt::WorldManager::getInstance().objectsOfType("GameOver").isEmpty();
        if (what == "title") done = hero == nullptr && vt::WorldManager::getInstance().objectsOfType("GameOver").isEmpty();
        if (done) break;
        driver.idle();
      }
    } else {
      fail(number, "unknown command " + command);
    }
    hero = theHero();
    if (hero)
      std::fprintf(stderr, "line %d step %d room %s at (%g, %g) orbs %d keys %d\n", number, driver.step,
                   roomName(hero->getRoom()).c_str(), hero->getPosition().getX(), hero->getPosition().getY(),
                   shared_orb_count, shared_key_count);
  }
  driver.frame({}, true);  // the last step closes the recording

  std::FILE *file = std::fopen(argv[2], "w");
  std::fprintf(file, "vantor-recording 1\nseed 7\nconfig window_horizontal_chars:80,window_vertical_chars:28,\n"
                     "check-every %d\n", Driver::CHECK_EVERY);
  for (const std::string &line : driver.out) std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);
  std::fprintf(stderr, "steps %d, rooms entered %zu:", driver.step, driver.rooms_visited.size());
  std::set<std::string> distinct(driver.rooms_visited.begin(), driver.rooms_visited.end());
  for (const std::string &name : driver.rooms_visited) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\ndistinct rooms %zu\n", distinct.size());
  game.shutDown();
  return 0;
}
