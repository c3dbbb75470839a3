// The display manager's batched drawing against the straightforward one (a
// background rectangle and a text per character, each drawn on its own): the
// same characters, and the same drawings made straight into the window
// between them, must give the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "SfmlDisplay.h"
#include "GameManager.h"
#include "LogManager.h"
#include "reference_drawing.h"
#include "WorldManager.h"
#include "test_support.h"

namespace {

// One step of a picture: a character at a world position, or a translucent
// rectangle drawn straight into the window.
struct Step {
  vt::Vector where;
  char ch;
  sf::Color color;
  bool direct;
  sf::FloatRect rect;
};

Step character(vt::Vector where, char ch, sf::Color color) { return Step{where, ch, color, false, {}}; }
Step direct(sf::FloatRect rect, sf::Color color) { return Step{{}, 0, color, true, rect}; }

class BatchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt",
                       "frame_time:0,window_background_color:blue,font_file:" VT_RUN_DIR "/vt-font.ttf,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
    ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
    ASSERT_NE(vt::desktopWindow(), nullptr);
  }
  void TearDown() override {
    vt::GameManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }

  // What has been drawn since the last swap.
  static sf::Image backBuffer() {
    sf::RenderWindow *window = vt::desktopWindow();
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    texture.update(*window);
    return texture.copyToImage();
  }

  static void drawDirect(sf::RenderWindow &window, const Step &step) {
    sf::RectangleShape shape(sf::Vector2f(step.rect.width, step.rect.height));
    shape.setPosition(step.rect.left, step.rect.top);
    shape.setFillColor(step.color);
    window.draw(shape);
  }

  // The picture drawn through the display manager.
  static sf::Image engineDrawing(const std::vector<Step> &steps) {
    vt::DisplayManager &display = vt::DisplayManager::getInstance();
    display.swapBuffers();
    for (const Step &step : steps) {
      if (step.direct)
        drawDirect(*vt::desktopWindow(), step);
      else
        display.drawCh(step.where, step.ch, step.color.r, step.color.g, step.color.b);
    }
    return backBuffer();
  }

  // The same picture drawn one character at a time.
  static sf::Image referenceDrawing(const std::vector<Step> &steps) {
    vt::DisplayManager &display = vt::DisplayManager::getInstance();
    display.swapBuffers();
    sf::RenderWindow &window = *vt::desktopWindow();
    vt_test::ReferenceDrawing reference;
    for (const Step &step : steps) {
      if (step.direct) {
        drawDirect(window, step);
      } else {
        vt::Vector pixel = vt::spacesToPixels(vt::worldToView(step.where));
        reference.draw(window, {vt::CharacterBatch::Character{sf::Vector2f(pixel.getX(), pixel.getY()),
                                                              static_cast<sf::Uint8>(step.ch), step.color}});
      }
    }
    return backBuffer();
  }

  std::string m_dir;
};

// Pixels whose colour differs by more than `tolerance` in any channel.
int differingPixels(const sf::Image &a, const sf::Image &b, int tolerance) {
  if (a.getSize() != b.getSize()) return -1;
  int count = 0;
  for (unsigned y = 0; y < a.getSize().y; y++) {
    for (unsigned x = 0; x < a.getSize().x; x++) {
      sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
        count++;
    }
  }
  return count;
}

sf::Color engineColor(std::mt19937 &random) {
  return vt::colorToSFML(static_cast<vt::Color>(std::uniform_int_distribution<int>(0, 7)(random)));
}

char printable(std::mt19937 &random) { return static_cast<char>(std::uniform_int_distribution<int>(' ', '~')(random)); }

std::vector<Step> fullScreen() {
  std::mt19937 random(13);
  std::vector<Step> steps;
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      steps.push_back(character(vt::Vector(static_cast<float>(x), static_cast<float>(y)), printable(random),
                                engineColor(random)));
  return steps;
}

// Characters at fractional positions, many on top of each other, some
// reaching beyond the window's edges, in any colour.
std::vector<Step> overlapping() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-2, 82), y(-1.5f, 25);
  std::uniform_int_distribution<int> component(0, 255);
  std::vector<Step> steps;
  for (int i = 0; i < 4000; i++) {
    sf::Color color(static_cast<sf::Uint8>(component(random)), static_cast<sf::Uint8>(component(random)),
                    static_cast<sf::Uint8>(component(random)));
    steps.push_back(character(vt::Vector(x(random), y(random)), printable(random), color));
  }
  return steps;
}

// Direct drawings under, between and over rows of characters: the patches
// of later characters must erase what lies under them.
std::vector<Step> withDirectDrawings() {
  std::mt19937 random(3);
  std::vector<Step> steps;
  auto row = [&](float y, float shift) {
    for (int x = 0; x < 40; x++)
      steps.push_back(character(vt::Vector(static_cast<float>(x) + shift, y), printable(random), engineColor(random)));
  };
  row(3, 0);
  steps.push_back(direct(sf::FloatRect(50, 80, 300, 100), sf::Color(0, 255, 0, 128)));
  row(3.25f, 0.5f);
  row(4, 0);
  steps.push_back(direct(sf::FloatRect(0, 0, 1024, 768), sf::Color(255, 0, 0, 40)));
  row(10, 0.25f);
  steps.push_back(direct(sf::FloatRect(100, 300, 200, 60), sf::Color::Yellow));
  return steps;
}

TEST_F(BatchWindowTest, BatchedDrawingGivesThePixelsOfDrawingEachCharacterInTurn) {
  struct Case {
    const char *name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a full screen", fullScreen()},
      {"4,000 overlapping characters at fractional positions", overlapping()},
      {"drawings straight into the window between characters", withDirectDrawings()},
  };
  for (const Case &c : cases) {
    sf::Image batched = engineDrawing(c.steps);
    sf::Image reference = referenceDrawing(c.steps);
    ASSERT_EQ(batched.getSize(), reference.getSize());
    // Smoothed glyph edges may round one step apart where a glyph was cut.
    EXPECT_EQ(differingPixels(batched, reference, 1), 0) << c.name;
  }
}

}  // namespace
