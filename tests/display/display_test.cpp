/*
 * Checks the parts of the display that need no window: starting headless, refusing draws,
 * converting between cells and pixels, colours, and the defaults of shapes. Each display test
 * writes its own configuration file, loads it, and only then starts the display manager, which
 * works out its grid from those settings. The manager and the configuration are singletons, so a
 * test that wants other settings stops the display and starts it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Config.h"
#include "DisplayManager.h"
#include "SfmlDisplay.h"
#include "Shape.h"
#include "test_support.h"

namespace {

class DisplayConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = vt_test::makeTempDir(); }
  // Stops the display after each test, since the tests of a stopped display count on finding it
  // so.
  void TearDown() override {
    vt::DisplayManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
  }
  // The variable has to name the new file before loadConfig() runs, and the reset comes first so
  // that settings of an earlier configuration do not linger.
  void configure(const std::string &items) {
    vt_test::writeFile(m_dir + "/vt-config.txt", items + "\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    vt::Config::getInstance().reset();
    vt::Config::getInstance().loadConfig("");
  }
  std::string m_dir;
};

TEST_F(DisplayConfigTest, HeadlessStartsWithoutAWindowAndRefusesEveryDraw) {
  configure("headless:true,");
  vt_test::LogCapture capture;
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  ASSERT_EQ(display.startUp(), 0);
  // Headless counts as started although there is no window. Draws return -1 as they do on a
  // stopped display, but without the message.
  EXPECT_TRUE(display.isStarted());
  EXPECT_EQ(vt::desktopWindow(), nullptr);
  EXPECT_EQ(display.drawCh(vt::Vector(1, 1), 'a', vt::RED), -1);
  EXPECT_EQ(display.drawCh(vt::Vector(1, 1), 'a', 1, 2, 3), -1);
  EXPECT_EQ(display.drawString(vt::Vector(1, 1), "abc", vt::LEFT_JUSTIFIED, vt::RED), -1);
  EXPECT_EQ(display.swapBuffers(), -1);
  // Refused silently.
  EXPECT_EQ(capture.messages(), std::vector<std::string>{});
  EXPECT_EQ(display.getHorizontal(), 80);
  EXPECT_EQ(display.getVertical(), 24);
}

TEST_F(DisplayConfigTest, DrawingWhileStoppedIsRefusedWithAMessage) {
  configure("");
  vt_test::LogCapture capture;
  vt::DisplayManager &display = vt::DisplayManager::getInstance();
  EXPECT_EQ(display.drawCh(vt::Vector(1, 1), 'a', vt::RED), -1);
  EXPECT_EQ(display.drawString(vt::Vector(1, 1), "abc", vt::LEFT_JUSTIFIED, vt::RED), -1);
  EXPECT_EQ(display.swapBuffers(), -1);
  EXPECT_EQ(vt::desktopWindow(), nullptr);
  // One message for each of the three refused calls; asking for the window logs nothing.
  EXPECT_EQ(capture.messages(), std::vector<std::string>(3, "DisplayManager not started!"));
}

TEST_F(DisplayConfigTest, CellsAndPixelsFollowTheConfiguredGrid) {
  configure("headless:true,");
  vt::DisplayManager::getInstance().startUp();
  // The default window of 1024 x 768 pixels holds 80 x 24 cells: 1024 / 80 = 12.8 and 768 / 24 =
  // 32.
  EXPECT_FLOAT_EQ(vt::charWidth(), 12.8f);
  EXPECT_FLOAT_EQ(vt::charHeight(), 32.0f);
  // Fractions of a cell are kept: 10.5 x 12.8 = 134.4 and 3 x 32 = 96, and the way back gives the
  // same position.
  vt::Vector pixels = vt::spacesToPixels(vt::Vector(10.5f, 3));
  EXPECT_FLOAT_EQ(pixels.getX(), 134.4f);
  EXPECT_FLOAT_EQ(pixels.getY(), 96.0f);
  vt::Vector spaces = vt::pixelsToSpaces(vt::Vector(134.4f, 96));
  EXPECT_FLOAT_EQ(spaces.getX(), 10.5f);
  EXPECT_FLOAT_EQ(spaces.getY(), 3.0f);
  vt::DisplayManager::getInstance().shutDown();

  configure("headless:true,window_horizontal_pixels:800,window_vertical_pixels:600,"
            "window_horizontal_chars:40,window_vertical_chars:20,");
  vt::DisplayManager::getInstance().startUp();
  EXPECT_EQ(vt::DisplayManager::getInstance().getHorizontalPixels(), 800);
  EXPECT_EQ(vt::DisplayManager::getInstance().getVertical(), 20);
  // 800 / 40 = 20 wide and 600 / 20 = 30 high.
  EXPECT_FLOAT_EQ(vt::charWidth(), 20.0f);
  EXPECT_FLOAT_EQ(vt::charHeight(), 30.0f);
}

TEST(ColorTest, NamedColorsConvertAndOthersLeaveTheComponents) {
  struct Case {
    vt::Color color;
    unsigned char r, g, b;
    sf::Color sfml;
  };
  // The last three rows are no named colours: the components keep the 10, 20, 30 they came in
  // with, while the SFML colour falls back to white.
  const std::vector<Case> cases = {
      {vt::BLACK, 0, 0, 0, sf::Color::Black},         {vt::RED, 255, 0, 0, sf::Color::Red},
      {vt::GREEN, 0, 255, 0, sf::Color::Green},       {vt::YELLOW, 255, 255, 0, sf::Color::Yellow},
      {vt::BLUE, 0, 0, 255, sf::Color::Blue},         {vt::MAGENTA, 255, 0, 255, sf::Color::Magenta},
      {vt::CYAN, 0, 255, 255, sf::Color::Cyan},       {vt::WHITE, 255, 255, 255, sf::Color::White},
      {vt::CUSTOM, 10, 20, 30, sf::Color::White},     {static_cast<vt::Color>(42), 10, 20, 30, sf::Color::White},
      {static_cast<vt::Color>(-1), 10, 20, 30, sf::Color::White},
  };
  for (const Case &c : cases) {
    unsigned char r = 10, g = 20, b = 30;
    vt::colorToRGB(c.color, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({c.r, c.g, c.b})) << static_cast<int>(c.color);
    EXPECT_EQ(vt::colorToSFML(c.color), c.sfml) << static_cast<int>(c.color);
  }
  // Pins the numbers behind the names: 0 to 7 are the named colours, so CUSTOM must stay right
  // after them.
  EXPECT_EQ(static_cast<int>(vt::CUSTOM), 8);
  EXPECT_EQ(static_cast<int>(vt::RIGHT_JUSTIFIED), 2);
}

TEST_F(DisplayConfigTest, ShapeDefaultsFollowTheCellSizeAndTypesAreChecked) {
  configure("headless:true,");
  vt::DisplayManager::getInstance().startUp();
  vt::Shape shape;
  EXPECT_EQ(shape.getType(), vt::CIRCLE);
  EXPECT_EQ(shape.getColor(), vt::WHITE);
  EXPECT_FLOAT_EQ(shape.getSize(), 24.0f);  // 2.0 x 12 (12.8 truncated)
  EXPECT_EQ(shape.getOpacity(), 255);

  vt_test::LogCapture capture;
  // Ends on 2, the triangle, which is the type the refused values below must leave in place.
  for (int accepted : {-1, 0, 1, 2}) {
    shape.setType(static_cast<vt::ShapeType>(accepted));
    EXPECT_EQ(shape.getType(), accepted);
  }
  for (int refused : {3, -2, 1000}) shape.setType(static_cast<vt::ShapeType>(refused));
  EXPECT_EQ(shape.getType(), vt::TRIANGLE);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "Shape::setType(): Unknown shape type 3. Ignoring.",
                                    "Shape::setType(): Unknown shape type -2. Ignoring.",
                                    "Shape::setType(): Unknown shape type 1000. Ignoring.",
                                }));
  // No window: nothing drawn, no harm done.
  shape.draw(vt::Vector(3, 3));

  configure("headless:true,font_scale:1.5,window_horizontal_pixels:800,window_vertical_pixels:600,"
            "window_horizontal_chars:40,window_vertical_chars:20,");
  // The shape measured next is built after the restart, because its default size comes from the
  // new cell of 20 x 30 pixels.
  vt::DisplayManager::getInstance().shutDown();
  vt::DisplayManager::getInstance().startUp();
  EXPECT_FLOAT_EQ(vt::Shape().getSize(), 30.0f);  // 1.5 x 20, the smaller side
}

}  // namespace
