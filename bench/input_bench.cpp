// Reading a frame's held keys and mouse: one keymap query and one pointer
// query (what the input manager does), beside asking the X server once per
// polled key and per button (the straightforward way). Needs an X display
// (run it under xvfb-run). Real time is what counts: most of the cost is the
// wait for the server's answers, and part of it is spent in the server.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <SFML/Graphics.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "InputManager.h"
#include "SfmlDisplay.h"
#include "SfmlInput.h"
#include "WindowInputReader.h"

// After the media library's headers: Xlib's macros clash with their names.
#include <X11/Xlib.h>

namespace {

sf::RenderWindow *startWindow() {
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  if (display.isStarted()) return vt::desktopWindow();
  const char *path = "/tmp/vt-input-bench.txt";
  FILE *file = fopen(path, "w");
  if (file == nullptr) return nullptr;
  fprintf(file, "font_file:/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf,\n");
  fclose(file);
  setenv("VANTOR_CONFIG", path, 1);
  vt::Config::getInstance().loadConfig("");
  if (display.startUp() != 0) return nullptr;
  return vt::desktopWindow();
}

void BM_HeldInputOneQueryEach(benchmark::State &state) {
  sf::RenderWindow *window = startWindow();
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  vt::WindowInputReader reader;
  Display *connection = XOpenDisplay(nullptr);
  reader.setConnection(connection);
  vt::InputFrame frame;
  for (auto _ : state) {
    reader.readHeld(*window, frame);
    benchmark::DoNotOptimize(frame.keys_down);
  }
  reader.setConnection(nullptr);
  if (connection != nullptr) XCloseDisplay(connection);
}
BENCHMARK(BM_HeldInputOneQueryEach)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One question per polled key (the 71 engine keys but F11 and F12), per
// button and for the pointer's position.
void BM_HeldInputOneQueryPerKey(benchmark::State &state) {
  sf::RenderWindow *window = startWindow();
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    int held = 0;
    for (int code = 0; code < sf::Keyboard::KeyCount; code++) {
      int key = vt::toKeyboardKey(code);
      if (key > vt::BACKSPACE || key == vt::F11 || key == vt::F12) continue;
      held += sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
    }
    const sf::Mouse::Button buttons[] = {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle};
    for (sf::Mouse::Button button : buttons) held += sf::Mouse::isButtonPressed(button);
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(sf::Mouse::getPosition(*window));
  }
}
BENCHMARK(BM_HeldInputOneQueryPerKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole of a frame's input as the game loop reads it: the window's
// queue, the two queries and the delivery to (here no) objects.
void BM_GetInput(benchmark::State &state) {
  if (startWindow() == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  vt::InputManager &input = vt::InputManager::getInstance();
  if (!input.isStarted()) input.startUp();
  for (auto _ : state) input.getInput();
}
BENCHMARK(BM_GetInput)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
