/*
 * Feeds configuration text to the one shared Config object and checks the fields and log messages
 * that result. The fixture resets that object before each test; its load() then takes text the
 * whole way, through a file, the VANTOR_CONFIG variable and loadConfig(), to the getters. Fields
 * that are not set, or whose value is refused, are expected to hold their defaults, so a test that
 * loads several texts resets in between wherever an earlier value could mislead.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Config.h"
#include "test_support.h"

namespace {

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Config is a singleton: without the reset, values loaded by one test would still stand in the
    // next.
    vt::Config::getInstance().reset();
    m_dir = vt_test::makeTempDir();
  }
  // The variable belongs to the process, so it would otherwise point later tests at this test's
  // file.
  void TearDown() override { unsetenv("VANTOR_CONFIG"); }

  // Writes the file, points VANTOR_CONFIG at it and loads it.
  vt::Config &load(const std::string &file_text) {
    std::string path = m_dir + "/vt-config.txt";
    vt_test::writeFile(path, file_text);
    setenv("VANTOR_CONFIG", path.c_str(), 1);
    // Empty text makes loadConfig() read the file that VANTOR_CONFIG names; text that is not empty
    // would be used in its place.
    vt::Config::getInstance().loadConfig("");
    return vt::Config::getInstance();
  }

  // Being a member, it is made before SetUp() runs and holds messages for the whole test, not just
  // for the last load.
  vt_test::LogCapture m_log;
  std::string m_dir;
};

TEST_F(ConfigTest, MissingFileKeepsEveryDefaultAndTheBlockShowsThem) {
  // The folder is fresh and this file is never written, so the load finds nothing to read.
  setenv("VANTOR_CONFIG", (m_dir + "/absent.txt").c_str(), 1);
  vt::Config &config = vt::Config::getInstance();
  config.loadConfig("");
  EXPECT_EQ(config.getConfig(), "");
  EXPECT_EQ(config.getFrameTime(), 33);
  EXPECT_FLOAT_EQ(config.getFontScale(), 2.0f);
  EXPECT_EQ(config.getWindowStyle(), 5);

  // The block is written at level 1, which the log level 0 drops.
  config.logConfig();
  EXPECT_EQ(m_log.text(), "");
}

// Nothing is loaded here: the values are those that reset() leaves.
TEST_F(ConfigTest, DefaultsOfEveryField) {
  vt::Config &config = vt::Config::getInstance();
  EXPECT_EQ(config.getWindowHorizontalPixels(), 1024);
  EXPECT_EQ(config.getWindowVerticalPixels(), 768);
  EXPECT_EQ(config.getWindowHorizontalChars(), 80);
  EXPECT_EQ(config.getWindowVerticalChars(), 24);
  EXPECT_EQ(config.getWindowBackgroundColor(), 0);
  EXPECT_EQ(config.getWindowTitle(), "Vantor");
  EXPECT_FALSE(config.getShowMouse());
  EXPECT_FALSE(config.getHeadless());
  EXPECT_EQ(config.getFontFile(), "vt-font.ttf");
  EXPECT_EQ(config.getLogFile(), "vantor.log");
  EXPECT_EQ(config.getRandomSeed(), 0);
  EXPECT_FALSE(config.getNetworking());
  EXPECT_EQ(config.getGridWidth(), 20);
  EXPECT_EQ(config.getGridHeight(), 8);
  EXPECT_EQ(config.getQuadtreeThreshold(), 1);
  EXPECT_EQ(config.getQuadtreeDepth(), 10);
}

TEST_F(ConfigTest, LinesAreJoinedWithoutSeparator) {
  // The joined text is "frame_time:20,window_title:My Game,". The comma ends a value, not the line
  // end, and the space inside the title is lost when the value is read.
  vt::Config &config = load("frame_time:20,\nwindow_title:My Game,\n");
  EXPECT_EQ(config.getFrameTime(), 20);
  EXPECT_EQ(config.getWindowTitle(), "MyGame");

  // Without a comma the lines join to "frame_time:20font_scale:3,". The number is read up to the
  // first letter, giving 20, and font_scale is no longer a key of its own, so it keeps 2.
  load("frame_time:20\nfont_scale:3,\n");
  EXPECT_EQ(config.getFrameTime(), 20);
  EXPECT_FLOAT_EQ(config.getFontScale(), 2.0f);
}

TEST_F(ConfigTest, CommentsOnlyAtColumnZeroAndCarriageReturnsDropped) {
  // Only the first line has its # in column 0 and is dropped, which is why frame_time is 44 and
  // not 1. The blank line adds nothing.
  vt::Config &config = load("# frame_time:1,\r\nframe_time:44,\r\n  # note\r\n\r\nwindow_vertical_chars:26,\r\n");
  EXPECT_EQ(config.getConfig(), "frame_time:44,  # notewindow_vertical_chars:26,");
  EXPECT_EQ(config.getFrameTime(), 44);
  // The indented "comment" joins the text and swallows the next key.
  EXPECT_EQ(config.getWindowVerticalChars(), 24);
}

TEST_F(ConfigTest, ValuesAndTheirConversions) {
  vt::Config &config = load(
      "window_background_color:yellow,show_mouse:TRUE,headless:true,networking:true,"
      "window_style:fullscreen,random_seed:-1,font_file:f.ttf,logfile:x.log,"
      "window_horizontal_pixels:640,window_vertical_pixels:480abc,window_horizontal_chars:abc,"
      "grid_width:3,grid_height:4,quadtree_depth:5,quadtree_threshold:6,font_scale:1.5,frame_time:0,\n");
  EXPECT_EQ(config.getWindowBackgroundColor(), 3);
  // The flag's word is case-sensitive: TRUE does not switch it on, while the lower-case true does
  // for the two below.
  EXPECT_FALSE(config.getShowMouse());
  EXPECT_TRUE(config.getHeadless());
  EXPECT_TRUE(config.getNetworking());
  EXPECT_EQ(config.getWindowStyle(), 8);
  EXPECT_EQ(config.getRandomSeed(), -1);
  EXPECT_EQ(config.getFontFile(), "f.ttf");
  EXPECT_EQ(config.getLogFile(), "x.log");
  EXPECT_EQ(config.getWindowHorizontalPixels(), 640);
  // A number is read up to the first character that does not fit, so "480abc" gives 480.
  EXPECT_EQ(config.getWindowVerticalPixels(), 480);
  EXPECT_EQ(config.getWindowHorizontalChars(), 80);  // "abc" reads as 0 cells: refused
  EXPECT_EQ(config.getGridWidth(), 3);
  EXPECT_EQ(config.getGridHeight(), 4);
  EXPECT_EQ(config.getQuadtreeDepth(), 5);
  EXPECT_EQ(config.getQuadtreeThreshold(), 6);
  EXPECT_FLOAT_EQ(config.getFontScale(), 1.5f);
  // Zero is accepted as a frame time, unlike a window size, and does not fall back to 33.
  EXPECT_EQ(config.getFrameTime(), 0);
}

TEST_F(ConfigTest, UnsupportedNamesAreLoggedAndKeepTheField) {
  // Names must match in case too: "yellow" gives 3 in the test above, "Yellow" is refused and the
  // color stays 0.
  vt::Config &config = load("window_background_color:Yellow,window_style:resizable,\n");
  EXPECT_EQ(config.getWindowBackgroundColor(), 0);
  EXPECT_EQ(config.getWindowStyle(), 5);
  std::vector<std::string> messages = m_log.messages();
  // Stops the test here if the count is wrong, as the lines below index both messages.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "loadConfig(): Unsupported window color 'Yellow'");
  EXPECT_EQ(messages[1], "loadConfig(): Unsupported window style 'resizable'");
}

// A window or grid of no size would divide by zero or crash the first swap.
TEST_F(ConfigTest, WindowSizesThatAreNotPositiveAreRefused) {
  struct Case {
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {"window_horizontal_pixels:-1,", "loadConfig(): Unsupported window horizontal pixels '-1'"},
      {"window_vertical_pixels:0,", "loadConfig(): Unsupported window vertical pixels '0'"},
      {"window_horizontal_chars:wide,", "loadConfig(): Unsupported window horizontal chars 'wide'"},
      {"window_vertical_chars:-24,", "loadConfig(): Unsupported window vertical chars '-24'"},
      // More cells than a window has pixels; past an int.
      {"window_horizontal_chars:2147483647,", "loadConfig(): Unsupported window horizontal chars '2147483647'"},
      {"window_vertical_chars:32768,", "loadConfig(): Unsupported window vertical chars '32768'"},
      {"window_horizontal_pixels:99999999999,", "loadConfig(): Unsupported window horizontal pixels '99999999999'"},
  };
  for (const Case &c : cases) {
    // A refused value leaves the field as it was, so the fields must hold the defaults before each
    // case for the checks below to mean anything.
    vt::Config::getInstance().reset();
    // The capture runs across all cases, so each one is measured by its growth: exactly one new
    // message.
    std::size_t before = m_log.messages().size();
    vt::Config &config = load(c.text);
    EXPECT_EQ(config.getWindowHorizontalPixels(), 1024) << c.text;
    EXPECT_EQ(config.getWindowVerticalPixels(), 768) << c.text;
    EXPECT_EQ(config.getWindowHorizontalChars(), 80) << c.text;
    EXPECT_EQ(config.getWindowVerticalChars(), 24) << c.text;
    std::vector<std::string> messages = m_log.messages();
    ASSERT_EQ(messages.size(), before + 1) << c.text;
    EXPECT_EQ(messages.back(), c.message);
  }
  // The accepted ends of the range: 1 is the smallest size, and 32767 the largest count of cells,
  // one less than the 32768 refused above.
  vt::Config &config = load("window_horizontal_pixels:1,window_vertical_chars:1,window_horizontal_chars:32767,\n");
  EXPECT_EQ(config.getWindowHorizontalPixels(), 1);
  EXPECT_EQ(config.getWindowVerticalChars(), 1);
  EXPECT_EQ(config.getWindowHorizontalChars(), vt::MAX_WINDOW_CHARS);
}

TEST_F(ConfigTest, FirstOfARepeatedKeyWinsAndEmptyValueKeepsDefault) {
  // A later frame_time cannot override the first. A title with nothing between colon and comma
  // counts as not given, rather than as an empty title.
  vt::Config &config = load("frame_time:10,frame_time:20,window_title:,\n");
  EXPECT_EQ(config.getFrameTime(), 10);
  EXPECT_EQ(config.getWindowTitle(), "Vantor");
}

TEST_F(ConfigTest, BrokenInputNeverCrashes) {
  // Empty text, separators alone, a key without a value, a value without a key, bytes outside
  // ASCII and a long run of commas: none gives a usable frame_time, so 33 must remain.
  const std::string broken[] = {"", ",,,,", ":::", "frame_time", "frame_time:", ":20,", "\xff\xfe:\x01,",
                                std::string(10000, ',')};
  for (const std::string &text : broken) {
    vt::Config::getInstance().reset();
    vt::Config &config = load(text);
    EXPECT_EQ(config.getFrameTime(), 33) << text;
  }
}

TEST_F(ConfigTest, GivenTextIsUsedInsteadOfTheFile) {
  // Names a file that does not exist, so the 7 can come only from the text passed in.
  setenv("VANTOR_CONFIG", (m_dir + "/absent.txt").c_str(), 1);
  vt::Config::getInstance().loadConfig("frame_time:7,");
  EXPECT_EQ(vt::Config::getInstance().getFrameTime(), 7);
  EXPECT_EQ(vt::Config::getInstance().getConfig(), "frame_time:7,");
}

}  // namespace
