#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <cstdlib>
#include <string>

#include "DisplayManager.h"
#include "SfmlDisplay.h"
#include "GameManager.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "world_support.h"

// What the world manager draws, read back from a real window's pixels.
namespace {

using vt::Vector;

struct Tally {
  int red = 0, green = 0, blue = 0, yellow = 0, white = 0;
  int lit() const { return red + green + blue + yellow + white; }
};

class DrawWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt",
                       "window_title:vt-draw-window-test,"
                       "font_file:/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
    ASSERT_NE(vt::desktopWindow(), nullptr);
    for (const char *colour : {"red", "green", "blue", "yellow"})
      ASSERT_EQ(vt_test::loadSolidSprite(m_dir, colour, 1, 1, '#', colour), 0);
  }
  void TearDown() override { vt::GameManager::getInstance().shutDown(); }

  vt::Object *make(const char *sprite, Vector position, int altitude) {
    vt::Object *o = new vt::Object;
    EXPECT_EQ(o->setSprite(sprite), 0);
    o->setPosition(position);
    o->setAltitude(altitude);
    return o;
  }

  // Draws one frame of the world into a cleared picture and reads it back.
  sf::Image frame() {
    vt::DisplayManager &display = vt::DisplayManager::getInstance();
    display.swapBuffers();
    vt::WorldManager::getInstance().draw();
    sf::RenderWindow *window = vt::desktopWindow();
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    texture.update(*window);
    return texture.copyToImage();
  }

  // The colours of the lit pixels of one window cell.
  static Tally cell(const sf::Image &image, int column, int row) {
    Tally tally;
    const float width = vt::charWidth(), height = vt::charHeight();
    for (int y = static_cast<int>(row * height); y < static_cast<int>((row + 1) * height); y++) {
      for (int x = static_cast<int>(column * width); x < static_cast<int>((column + 1) * width); x++) {
        sf::Color c = image.getPixel(x, y);
        bool r = c.r > 80, g = c.g > 80, b = c.b > 80;
        if (r && g && b)
          tally.white++;
        else if (r && g)
          tally.yellow++;
        else if (r)
          tally.red++;
        else if (g)
          tally.green++;
        else if (b)
          tally.blue++;
      }
    }
    return tally;
  }

  std::string m_dir;
};

TEST_F(DrawWindowTest, HigherAltitudesCoverLowerOnesAndTheBoxDecidesWhatShows) {
  // Filed highest first, so only the altitudes can put blue on top.
  make("blue", Vector(10, 5), 4);
  make("red", Vector(10, 5), 0);
  make("green", Vector(10, 5), 2);
  make("yellow", Vector(20, 5), 2);
  // Drawn at (30, 5), but its box lies far to the left of the view.
  vt::Object *elsewhere = make("yellow", Vector(30, 5), 2);
  elsewhere->setBox(vt::Box(Vector(-100, 0), 1, 1));

  sf::Image image = frame();
  if (std::getenv("VT_SAVE_FRAMES") != nullptr) image.saveToFile(m_dir + "/altitudes.png");
  Tally stack = cell(image, 10, 5);
  EXPECT_GT(stack.blue, 10);
  EXPECT_EQ(stack.red, 0);
  EXPECT_EQ(stack.green, 0);
  EXPECT_GT(cell(image, 20, 5).yellow, 10);
  EXPECT_EQ(cell(image, 30, 5).lit(), 0);
}

TEST_F(DrawWindowTest, ViewObjectsShowWhereverTheViewIs) {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.setBoundary(vt::Box(Vector(0, 0), 200, 24));
  world.setView(vt::Box(Vector(100, 0), 80, 24));
  vt::ViewObject *hud = new vt::ViewObject;
  hud->setViewString("HUD");
  hud->setLocation(vt::CENTER_CENTER);
  // An ordinary object is drawn relative to the view's corner.
  make("green", Vector(110, 3), 2);

  sf::Image image = frame();
  if (std::getenv("VT_SAVE_FRAMES") != nullptr) image.saveToFile(m_dir + "/view.png");
  EXPECT_GT(cell(image, 10, 3).green, 10);
  // " HUD 0 " centred on column 40 of row 12, in a frame of dashes and bars.
  EXPECT_GT(cell(image, 38, 12).white, 10);
  EXPECT_GT(cell(image, 40, 11).white, 5);
  EXPECT_GT(cell(image, 36, 12).white, 5);
  EXPECT_GT(cell(image, 44, 12).white, 5);
  EXPECT_EQ(cell(image, 34, 12).lit(), 0);
}

}  // namespace
