// The cost of one frame's drawing under an X server (run it under xvfb-run):
// the title screen, room 00, the busiest room and a full screen of
// characters, each drawn three ways in the same run:
//   Engine        the display manager's own path (drawCh, then the swap);
//   PerCharacter  one text and one background rectangle per character, the
//                 straightforward way the engine's pixels are defined by;
//   GlyphsOnly    the glyphs alone in one vertex array built beforehand, the
//                 floor: no drawing of these characters can cost less.
// Times are per frame, each frame shown and cleared; the CPU column is the
// whole process (the renderer's threads included).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "CharacterBatch.h"
#include "Config.h"
#include "DisplayManager.h"
#include "SfmlDisplay.h"
#include "GameManager.h"
#include "GameStart.h"
#include "LogManager.h"
#include "Room.h"
#include "RoomGraph.h"
#include "WorldManager.h"
#include "reference_drawing.h"
#include "resources.h"

namespace {

using Characters = std::vector<vt::CharacterBatch::Character>;

struct Scene {
  std::string name;
  Characters characters;
};

std::vector<Scene> g_scenes;

// What the world draws now, as the display manager queued it; the picture is
// then dropped with a swap.
Characters drawWorld() {
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  vt::WorldManager::getInstance().draw();
  Characters drawn = vt::desktopDisplay()->getBatch().getCharacters();
  display.swapBuffers();
  return drawn;
}

void unload(Room *room) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  vt::ObjectList objects = room->getObjects();
  world.markForDelete(objects);
  room->clearObjects();
  world.update();
}

// Starts the engine in the game's working directory and records the
// characters of each scene once.
bool prepareScenes() {
  if (!g_scenes.empty()) return true;
  if (chdir(VT_RUN_DIR) != 0) return false;
  setenv("VANTOR_LOG", "/tmp/vt-frame-bench.log", 1);
  vt::GameManager &game = vt::GameManager::getInstance();
  if (game.startUp() != 0 || vt::desktopWindow() == nullptr) return false;
  loadResources();

  GameStart *title = new GameStart();
  g_scenes.push_back(Scene{"Title", drawWorld()});

  title->start();
  g_scenes.push_back(Scene{"Room00", drawWorld()});

  // The busiest room: the one that draws the most characters.
  RoomGraph &rooms = RoomGraph::getInstance();
  Room *loaded = rooms.getRoom("00");
  Scene busiest{"", {}};
  const char *names[] = {"00", "01", "02", "03", "04", "05", "06", "07",   "08", "09", "10", "11",
                         "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "15.2"};
  for (const char *name : names) {
    Room *room = rooms.getRoom(name);
    if (room == nullptr) continue;
    if (loaded != nullptr) unload(loaded);
    room->load();
    loaded = room;
    Characters drawn = drawWorld();
    if (drawn.size() > busiest.characters.size()) busiest = Scene{std::string("BusiestRoom") + name, drawn};
  }
  g_scenes.push_back(busiest);

  // Every cell of the window holding a character, in all colours.
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  Characters full;
  for (int y = 0; y < display.getVertical(); y++) {
    for (int x = 0; x < display.getHorizontal(); x++) {
      vt::Vector pixel = vt::spacesToPixels(vt::Vector(static_cast<float>(x), static_cast<float>(y)));
      full.push_back(vt::CharacterBatch::Character{sf::Vector2f(pixel.getX(), pixel.getY()),
                                                   static_cast<sf::Uint32>('!' + (x * 7 + y * 3) % 90),
                                                   vt::colorToSFML(static_cast<vt::Color>(1 + (x + y) % 7))});
    }
  }
  g_scenes.push_back(Scene{"FullScreen", full});
  return true;
}

const Scene *scene(benchmark::State &state) {
  if (!prepareScenes()) {
    state.SkipWithError("no window or no game data");
    return nullptr;
  }
  const Scene &s = g_scenes[static_cast<size_t>(state.range(0))];
  state.SetLabel(s.name + " (" + std::to_string(s.characters.size()) + " chars)");
  return &s;
}

void BM_Engine(benchmark::State &state) {
  const Scene *s = scene(state);
  if (s == nullptr) return;
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  // The view sits at the world's corner, so the cell of a pixel is its world
  // position.
  std::vector<vt::Vector> where;
  for (const auto &c : s->characters) where.push_back(vt::pixelsToSpaces(vt::Vector(c.pixel.x, c.pixel.y)));
  for (auto _ : state) {
    for (size_t i = 0; i < where.size(); i++) {
      const auto &c = s->characters[i];
      display.drawCh(where[i], static_cast<char>(c.code), c.color.r, c.color.g, c.color.b);
    }
    display.swapBuffers();
  }
}

void BM_PerCharacter(benchmark::State &state) {
  const Scene *s = scene(state);
  if (s == nullptr) return;
  sf::RenderWindow &window = *vt::desktopWindow();
  vt_test::ReferenceDrawing reference;
  for (auto _ : state) {
    reference.draw(window, s->characters);
    window.display();
    window.clear();
  }
}

void BM_GlyphsOnly(benchmark::State &state) {
  const Scene *s = scene(state);
  if (s == nullptr) return;
  sf::RenderWindow &window = *vt::desktopWindow();
  vt_test::ReferenceDrawing reference;
  sf::VertexArray glyphs = reference.glyphQuads(s->characters);
  sf::RenderStates states(&reference.texture());
  for (auto _ : state) {
    window.draw(glyphs, states);
    window.display();
    window.clear();
  }
}

// Scene by scene, the three ways one after the other, so that the figures
// compared are measured close together on a busy machine.
const int SCENES = 4;
const bool REGISTERED = [] {
  for (int i = 0; i < SCENES; i++) {
    benchmark::RegisterBenchmark("Engine", BM_Engine)->Arg(i)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PerCharacter", BM_PerCharacter)->Arg(i)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GlyphsOnly", BM_GlyphsOnly)->Arg(i)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
