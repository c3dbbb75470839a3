/*
 * Starts the whole engine with a real window and compares pixels. Most tests draw through the
 * engine, copy the back buffer, clear the window, draw the expected picture, often with plain SFML
 * calls, and demand that no pixel differs. The copy has to be taken before the clear, and both
 * pictures must draw in the same order, because background patches cover what lies beneath them.
 * The sprite test also swaps the buffers and photographs the X screen, to show that the picture
 * really arrives there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "Config.h"
#include "DisplayManager.h"
#include "SfmlDisplay.h"
#include "GameManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "Shape.h"
#include "WorldManager.h"
#include "test_support.h"

namespace {

// Must match window_background_color in SetUp(), as the expected pictures are cleared to this
// colour.
const sf::Color BACKGROUND = sf::Color::Blue;

// The engine started with a real 1024 x 768 window of 80 x 24 cells on a blue
// background.
class DisplayWindowTest : public ::testing::Test {
 protected:
  // Only configures. Each test starts the engine itself, so one that needs other settings can
  // replace them first.
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    configure("frame_time:0,window_background_color:blue,font_file:" VT_RUN_DIR "/vt-font.ttf,");
  }
  void TearDown() override {
    vt::GameManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }
  // Call it before the engine starts: the file, the log path and the reset settings are what that
  // start works from.
  void configure(const std::string &items) {
    vt_test::writeFile(m_dir + "/vt-config.txt", items + "\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
  }
  void startEngine() {
    ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
    vt::LogManager::getInstance().setFlush(true);
    ASSERT_NE(vt::desktopWindow(), nullptr);
  }
  vt::DisplayManager &display() { return vt::DisplayManager::getInstance(); }

  // What has been drawn since the last swap.
  sf::Image backBuffer() {
    // SFML copies the window into a texture that must be at least as large, so the texture is
    // created at the window's own size.
    sf::RenderWindow *window = vt::desktopWindow();
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    texture.update(*window);
    return texture.copyToImage();
  }
  // What the window shows on the X screen.
  sf::Image screenshot() {
    std::string path = m_dir + "/shot.png";
    char command[512];
    snprintf(command, sizeof command, "import -window 0x%lx png:%s 2>/dev/null",
             static_cast<unsigned long>(vt::desktopWindow()->getSystemHandle()), path.c_str());
    sf::Image image;
    // If the command fails the image stays empty, with size 0 x 0, which the caller checks for.
    if (system(command) == 0) image.loadFromFile(path);
    return image;
  }
  std::string log() const { return vt_test::readFile(m_dir + "/vantor.log"); }

  std::string m_dir;
};

// Pixels of a colour inside the given pixel rectangle.
int countColor(const sf::Image &image, sf::IntRect area, sf::Color color) {
  // Counts exact matches only, so smoothed glyph edges are left out. Parts of the area outside the
  // image are skipped, which makes an empty image count 0.
  int count = 0;
  for (int y = area.top; y < area.top + area.height; y++)
    for (int x = area.left; x < area.left + area.width; x++)
      if (x >= 0 && y >= 0 && static_cast<unsigned>(x) < image.getSize().x &&
          static_cast<unsigned>(y) < image.getSize().y && image.getPixel(x, y) == color)
        count++;
  return count;
}

// The pixel rectangle of a window cell with the default geometry (12.8 x 32).
sf::IntRect cellArea(int column, int row) {
  // Column 9 starts at 115.2, cut to 115. The width of 12 is the cell's 12.8 cut down as well.
  return sf::IntRect(static_cast<int>(column * 12.8f), row * 32, 12, 32);
}

// The middle of a cell, where no neighbouring glyph reaches.
sf::IntRect cellMiddle(int column, int row) {
  // Cell (10, 5) starts at pixel (128, 160), so its middle spans 131 to 137 across and 164 to 187
  // down.
  return sf::IntRect(static_cast<int>(column * 12.8f) + 3, row * 32 + 4, 7, 24);
}

int differingPixels(const sf::Image &a, const sf::Image &b) {
  // The tests expect 0 differences, so -1 makes pictures of different sizes fail too.
  if (a.getSize() != b.getSize()) return -1;
  int count = 0;
  for (unsigned y = 0; y < a.getSize().y; y++)
    for (unsigned x = 0; x < a.getSize().x; x++)
      if (a.getPixel(x, y) != b.getPixel(x, y)) count++;
  return count;
}

// Checks the 3 x 3 red sprite drawn around cell (10, 5) with its middle transparent.
void expectSprite(const sf::Image &image, const char *what) {
  // The sprite is centred on its position: drawn at (10, 5), its 3 x 3 cells cover columns 9 to 11
  // and rows 4 to 6.
  for (int row = 4; row <= 6; row++) {
    for (int column = 9; column <= 11; column++) {
      if (row == 5 && column == 10) {
        sf::IntRect middle = cellMiddle(column, row);
        // All 7 x 24 = 168 pixels must be background, so neither a glyph nor a stray edge may show
        // in the transparent cell.
        EXPECT_EQ(countColor(image, middle, BACKGROUND), middle.width * middle.height) << what << ": transparent cell";
      } else {
        EXPECT_GT(countColor(image, cellArea(column, row), sf::Color::Red), 20) << what << ": cell " << column << ","
                                                                                 << row;
      }
    }
  }
  // The red in the whole window must equal the red in the sprite's rectangle, widened by 2 pixels
  // on each side for glyphs that reach past their cells.
  EXPECT_EQ(countColor(image, sf::IntRect(0, 0, 1024, 768), sf::Color::Red),
            countColor(image, sf::IntRect(9 * 12.8f - 2, 4 * 32, 3 * 12.8f + 4, 3 * 32), sf::Color::Red))
      << what << ": red outside the sprite";
}

TEST_F(DisplayWindowTest, SpriteDrawnAtACellShowsInTheWindowAfterTheSwap) {
  startEngine();
  vt_test::writeFile(m_dir + "/box.txt",
                     "<HEADER>\nframes 1\nwidth 3\nheight 3\ncolor red\ntransparency #\n</HEADER>\n"
                     "<BODY>\nMMM\nM#M\nMMM\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n");
  ASSERT_EQ(vt::ResourceManager::getInstance().loadSprite(m_dir + "/box.txt", "box"), 0);
  vt::Sprite *sprite = vt::ResourceManager::getInstance().getSprite("box");
  ASSERT_NE(sprite, nullptr);

  // Nothing has been swapped yet: the first picture starts on the background too.
  ASSERT_EQ(sprite->draw(0, vt::Vector(10, 5), sprite->getTransparency()), 0);
  expectSprite(backBuffer(), "before the swap");
  // Swapping shows the finished picture and leaves the new back buffer cleared to the background.
  ASSERT_EQ(display().swapBuffers(), 0);
  // The next picture starts empty.
  sf::Image cleared = backBuffer();
  EXPECT_EQ(countColor(cleared, sf::IntRect(0, 0, 1024, 768), BACKGROUND), 1024 * 768);

  sf::Image shown = screenshot();
  // The X server may show the picture a little later, so the screenshot is retaken up to 20 times,
  // 50 ms apart, until red appears in the sprite's first cell.
  for (int attempt = 0; attempt < 20 && countColor(shown, cellArea(9, 4), sf::Color::Red) == 0; attempt++) {
    sf::sleep(sf::milliseconds(50));
    shown = screenshot();
  }
  ASSERT_EQ(shown.getSize(), sf::Vector2u(1024, 768)) << "no screenshot";
  expectSprite(shown, "on the screen");
}

// Draws one character as the display is specified to: a background patch a
// tenth of a cell left and a fifth down, then the bold text at the pixel.
void referenceCh(sf::RenderWindow &window, const sf::Font &font, sf::Vector2f pixel, char ch, sf::Color color) {
  // The patch goes down before the text and is offset by 12.8 / 10 = 1.28 left and 32 / 5 = 6.4
  // down. It can therefore cover part of a neighbour drawn earlier.
  sf::RectangleShape patch(sf::Vector2f(12.8f, 32.0f));
  patch.setFillColor(BACKGROUND);
  patch.setPosition(pixel.x - 1.28f, pixel.y + 6.4f);
  window.draw(patch);
  sf::Text text(std::string(1, ch), font, 25);
  text.setStyle(sf::Text::Bold);
  text.setFillColor(color);
  text.setPosition(pixel);
  window.draw(text);
}

TEST_F(DisplayWindowTest, CharactersLandOnTheirCellsRelativeToTheView) {
  startEngine();
  sf::Font font;
  ASSERT_TRUE(font.loadFromFile(VT_RUN_DIR "/vt-font.ttf"));
  sf::RenderWindow &window = *vt::desktopWindow();
  // A view that does not start at the origin makes world positions differ from window cells, so a
  // missing conversion would show.
  vt::WorldManager::getInstance().setView(vt::Box(vt::Vector(20, 5), 80, 24));

  // Every printable character, in rows of overlapping neighbours, at whole
  // and fractional cells, in engine colours and in components of its own.
  for (int ch = 32; ch < 127; ch++) {
    int i = ch - 32;
    // For i = 41 the world position is (21.5, 7.25), which is (1.5, 2.25) in the view and pixel
    // (19.2, 72).
    vt::Vector world(20 + static_cast<float>(i % 40) * 1.5f, 5 + static_cast<float>(i / 40) * 2.25f);
    // Every third character takes a named colour, the others their own components; i reaches 94,
    // so i * 2 stays within a byte.
    if (i % 3 == 0)
      display().drawCh(world, static_cast<char>(ch), static_cast<vt::Color>(i % 8));
    else
      display().drawCh(world, static_cast<char>(ch), static_cast<unsigned char>(i * 2), 200, 100);
  }
  // World (25, 7) is cell (5, 2) of the view; CUSTOM is drawn white.
  display().drawCh(vt::Vector(25, 7), 'W', vt::CUSTOM);
  // In the view this is cell (10.5, 5), hence pixel (134.4, 160) in the reference.
  display().drawCh(vt::Vector(30.5f, 10), 'x', vt::GREEN);
  sf::Image drawn = backBuffer();

  window.clear(BACKGROUND);
  // Repeats the characters in the same order as above, since each patch covers parts of those
  // before it.
  for (int ch = 32; ch < 127; ch++) {
    int i = ch - 32;
    sf::Vector2f pixel(static_cast<float>(i % 40) * 1.5f * 12.8f, static_cast<float>(i / 40) * 2.25f * 32.0f);
    sf::Color color = i % 3 == 0 ? vt::colorToSFML(static_cast<vt::Color>(i % 8))
                                 : sf::Color(static_cast<sf::Uint8>(i * 2), 200, 100);
    referenceCh(window, font, pixel, static_cast<char>(ch), color);
  }
  referenceCh(window, font, sf::Vector2f(5 * 12.8f, 2 * 32.0f), 'W', sf::Color::White);
  referenceCh(window, font, sf::Vector2f(134.4f, 160.0f), 'x', sf::Color::Green);
  EXPECT_EQ(differingPixels(drawn, backBuffer()), 0);
}

TEST_F(DisplayWindowTest, StringsArePlacedByTheirJustification) {
  startEngine();
  struct Case {
    std::string text;
    vt::Justification just;
    float first_cell;
  };
  // Centring moves the start left by half the length, rounded down: 3 letters start at 10 - 1 = 9
  // and 4 at 10 - 2 = 8. Right justification moves it by the full length, 10 - 3 = 7. An empty
  // string draws nothing and still returns 0.
  const std::vector<Case> cases = {
      {"abc", vt::LEFT_JUSTIFIED, 10}, {"abc", vt::CENTER_JUSTIFIED, 9}, {"abcd", vt::CENTER_JUSTIFIED, 8},
      {"abc", vt::RIGHT_JUSTIFIED, 7}, {"", vt::CENTER_JUSTIFIED, 10},
  };
  sf::RenderWindow &window = *vt::desktopWindow();
  for (const Case &c : cases) {
    // Each case starts on a clean background, or the previous string would count as a difference.
    window.clear(BACKGROUND);
    EXPECT_EQ(display().drawString(vt::Vector(10, 3.5f), c.text, c.just, vt::YELLOW), 0);
    sf::Image drawn = backBuffer();
    window.clear(BACKGROUND);
    for (std::size_t i = 0; i < c.text.size(); i++)
      display().drawCh(vt::Vector(c.first_cell + static_cast<float>(i), 3.5f), c.text[i], vt::YELLOW);
    EXPECT_EQ(differingPixels(drawn, backBuffer()), 0) << c.text << " " << c.just;
  }
}

TEST_F(DisplayWindowTest, ShapesTakeTheirFigureAndPlaceFromTheTable) {
  startEngine();
  sf::RenderWindow &window = *vt::desktopWindow();
  struct Case {
    vt::ShapeType type;
    float size;
    vt::Color color;
    unsigned char opacity;
    std::size_t points;
    float radius;
    float rotation;  // the square's turn stays for every later figure
    sf::Vector2f corner;
    sf::Color fill;
  };
  // At world (20, 10): pixel (256, 320).
  const std::vector<Case> cases = {
      {vt::CIRCLE, 2.5f, vt::RED, 255, 3, 2.5f, 0, {254.75f, 318.75f}, sf::Color::Red},
      {vt::CIRCLE, 7.9f, vt::GREEN, 255, 7, 7.9f, 0, {252.05f, 316.05f}, sf::Color::Green},
      {vt::CIRCLE, 24, vt::YELLOW, 128, 10, 24, 0, {244, 308}, sf::Color(255, 255, 0, 128)},
      {vt::TRIANGLE, 24, vt::MAGENTA, 255, 3, 12, 0, {244, 308}, sf::Color::Magenta},
      {vt::SQUARE, 24, vt::CYAN, 255, 4, 12, 45, {268, 320 - 24 / 1.75f}, sf::Color::Cyan},
      {vt::TRIANGLE, 24, vt::CUSTOM, 255, 3, 12, 45, {244, 308}, sf::Color::Cyan},  // keeps the last components
      {vt::CIRCLE, 24, vt::RED, 0, 10, 24, 45, {244, 308}, sf::Color(255, 0, 0, 0)},
  };
  for (const Case &c : cases) {
    vt::Shape shape;
    shape.setType(c.type);
    shape.setSize(c.size);
    shape.setColor(c.color);
    shape.setOpacity(c.opacity);
    window.clear(BACKGROUND);
    if (c.color == vt::CUSTOM) {
      // Components come from the colour the shape had at its last draw.
      shape.setColor(vt::CYAN);
      // Drawn once in cyan only to leave those components behind; the clear below wipes that
      // figure, so just the CUSTOM one is compared.
      shape.draw(vt::Vector(20, 10));
      shape.setColor(vt::CUSTOM);
      window.clear(BACKGROUND);
    }
    shape.draw(vt::Vector(20, 10));
    sf::Image drawn = backBuffer();

    window.clear(BACKGROUND);
    sf::CircleShape figure(c.radius, c.points);
    // SFML turns a figure about its origin, by default the top left corner, so the position stays
    // that of the corner. Four points on a circle make a diamond, which the 45 degrees turn into
    // an upright square.
    figure.setRotation(c.rotation);
    figure.setPosition(c.corner);
    figure.setFillColor(c.fill);
    window.draw(figure);
    EXPECT_EQ(differingPixels(drawn, backBuffer()), 0) << "type " << c.type << " size " << c.size;
  }
}

TEST_F(DisplayWindowTest, ShapesDrawOverCharactersDrawnBeforeThem) {
  startEngine();
  display().drawCh(vt::Vector(20, 10), 'M', vt::RED);
  vt::Shape shape;
  shape.setColor(vt::GREEN);
  // Its corner is at (244, 308) and it is 48 pixels across, so it covers the whole cell from (256,
  // 320) to (268, 352).
  shape.draw(vt::Vector(20, 10));  // a circle of radius 24 over the character's cell
  // A character drawn after the shape and away from it must still appear.
  display().drawCh(vt::Vector(30, 10), 'M', vt::RED);
  sf::Image drawn = backBuffer();
  EXPECT_EQ(countColor(drawn, cellArea(20, 10), sf::Color::Red), 0);
  EXPECT_GT(countColor(drawn, cellArea(20, 10), sf::Color::Green), 100);
  EXPECT_GT(countColor(drawn, cellArea(30, 10), sf::Color::Red), 20);
}

TEST_F(DisplayWindowTest, MissingFontFailsTheEngineStart) {
  // Replaces the settings from SetUp() before any start, naming a font file that does not exist in
  // the fresh directory.
  configure("frame_time:0,font_file:" + m_dir + "/no-font.ttf,");
  EXPECT_EQ(vt::GameManager::getInstance().startUp(), -1);
  EXPECT_FALSE(display().isStarted());
  vt::GameManager::getInstance().shutDown();  // closes the log
  // The display manager logs the cause, and a second line reports that the display manager could
  // not be started.
  EXPECT_TRUE(vt_test::contains(log(), "DisplayManager::startUp(): Unable to load font from file '" + m_dir +
                                           "/no-font.ttf'.\n"));
  EXPECT_TRUE(vt_test::contains(log(), "Error starting display manager!\n"));
}

}  // namespace
