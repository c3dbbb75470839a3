// Drawing a full screen of characters, as the engine does it and as one text
// and one rectangle per character would. Needs an X display (run it under
// xvfb-run); frame_time is irrelevant here, each iteration is one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <SFML/Graphics.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "SfmlDisplay.h"

namespace {

// Both benchmarks draw the same characters and colours into the one window that startDisplay
// opens, so their times can be set side by side. Each calls startDisplay first and gives up with
// an error if there is no window. The per-character one loads this font itself, while the engine
// gets it through the configuration.
const char *const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// Runs again whenever a benchmark function is entered, so a display already started only has its
// window checked. The configuration must be loaded before startUp, which needs the font.
bool startDisplay() {
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  if (display.isStarted()) return vt::desktopWindow() != nullptr;
  const char *path = "/tmp/vt-display-bench.txt";
  FILE *file = fopen(path, "w");
  if (file == nullptr) return false;
  fprintf(file, "font_file:%s,\n", FONT);
  fclose(file);
  setenv("VANTOR_CONFIG", path, 1);
  vt::Config::getInstance().loadConfig("");
  return display.startUp() == 0 && vt::desktopWindow() != nullptr;
}

// Stays within '!' to 'z', so no cell is a blank: x = 79, y = 23 gives 622 % 90 = 82, which is
// 's'.
char cellChar(int x, int y) { return static_cast<char>('!' + (x * 7 + y * 3) % 90); }

void BM_FullScreenEngine(benchmark::State &state) {
  if (!startDisplay()) {
    state.SkipWithError("no window");
    return;
  }
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  for (auto _ : state) {
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 80; x++)
        display.drawCh(vt::Vector(static_cast<float>(x), static_cast<float>(y)), cellChar(x, y),
                       static_cast<vt::Color>((x + y) % 8));
    display.swapBuffers();
  }
}
BENCHMARK(BM_FullScreenEngine)->Unit(benchmark::kMillisecond);

void BM_FullScreenTextPerCharacter(benchmark::State &state) {
  if (!startDisplay()) {
    state.SkipWithError("no window");
    return;
  }
  sf::RenderWindow &window = *vt::desktopWindow();
  sf::Font font;
  font.loadFromFile(FONT);
  sf::Text text("", font, 25);
  text.setStyle(sf::Text::Bold);
  sf::RectangleShape patch(sf::Vector2f(12.8f, 32));
  patch.setFillColor(sf::Color::Black);
  for (auto _ : state) {
    for (int y = 0; y < 24; y++) {
      for (int x = 0; x < 80; x++) {
        // The patch goes down before its glyph or it would cover it. For x = 1, y = 1 it lies at
        // (11.52, 38.4), the text at (12.8, 32).
        patch.setPosition(x * 12.8f - 1.28f, y * 32.0f + 6.4f);
        window.draw(patch);
        text.setString(std::string(1, cellChar(x, y)));
        text.setPosition(x * 12.8f, y * 32.0f);
        text.setFillColor(vt::colorToSFML(static_cast<vt::Color>((x + y) % 8)));
        window.draw(text);
      }
    }
    window.display();
    window.clear();
  }
}
BENCHMARK(BM_FullScreenTextPerCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
