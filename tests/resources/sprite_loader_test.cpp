/*
 * Checks ResourceManager::loadSprite() from the text of a file to the stored sprite: what is
 * accepted, which log lines explain a refusal, and how many sprites fit. Most cases start from one
 * good text and change a small piece of it with edited(); load() then writes the text to a file,
 * loads it and hands back the log. The expected line numbers follow from the layout of GOOD, so a
 * change there shifts them. The manager is started before each test and shut down after it, which
 * drops the sprites, so labels do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceManager.h"
#include "test_support.h"

namespace {

// Two frames, three characters wide and two lines high, yellow, with '#' as
// the transparent character, advancing every fourth draw. Line numbers:
// 1 <HEADER>, 2-7 keys, 8 </HEADER>, 9 <BODY>, 10-12 frame one, 13-15 frame
// two, 16 </BODY>, 17 <FOOTER>, 18 version, 19 </FOOTER>.
const std::string GOOD =
    "<HEADER>\nframes 2\nwidth 3\nheight 2\ncolor yellow\ntransparency #\nslowdown 4\n</HEADER>\n"
    "<BODY>\nabc\nd#f\nend\nghi\njkl\nend\n</BODY>\n"
    "<FOOTER>\nversion 1\n</FOOTER>\n";

// base with the first occurrence of `from` replaced by `to`.
std::string edited(const std::string &from, const std::string &to, std::string text = GOOD) {
  // A search text that is not in the base fails the test, so a mistyped case cannot pass as an
  // unchanged good file.
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The check above does not stop the function, and replace() would throw at position npos.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives each test a started manager and a directory of its own for sprite files.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt::ResourceManager::getInstance().startUp();
  }
  void TearDown() override { vt::ResourceManager::getInstance().shutDown(); }

  // Loads text as a sprite file under label; the log lines of the load only.
  int load(const std::string &text, const std::string &label, std::vector<std::string> *messages) {
    // The label doubles as the file name, so it must be usable as one, and loading under the same
    // label again overwrites the earlier file.
    std::string path = m_dir + "/" + label + ".txt";
    vt_test::writeFile(path, text);
    // The capture begins after the file is written and ends when load() returns, which keeps other
    // log lines out of the exact comparisons.
    vt_test::LogCapture capture;
    int result = vt::ResourceManager::getInstance().loadSprite(path, label);
    *messages = capture.messages();
    // Kept because the expected log lines quote the path.
    m_last_path = path;
    return result;
  }

  std::string m_dir;
  std::string m_last_path;
};

TEST_F(SpriteLoaderTest, LoadsEveryFieldOfAGoodFile) {
  // LF and CR LF line ends read the same.
  std::string crlf;
  // Each line feed becomes a carriage return and a line feed; all other characters are copied as
  // they are.
  for (char c : GOOD) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string &text : {GOOD, crlf}) {
    std::vector<std::string> messages;
    // The labels must differ: the first sprite is still loaded during the second pass, and
    // getSprite() returns the first match for a label.
    std::string label = text == GOOD ? "lf" : "crlf";
    ASSERT_EQ(load(text, label, &messages), 0) << label;
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "ResourceManager::loadSprite(): Loading sprite '" + m_last_path + "'.",
                            "ResourceManager::loadSprite(): Sprite '" + label + "' loaded.",
                        }));
    vt::Sprite *sprite = vt::ResourceManager::getInstance().getSprite(label);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLabel(), label);
    EXPECT_EQ(sprite->getFrameCount(), 2);
    EXPECT_EQ(sprite->getWidth(), 3);
    EXPECT_EQ(sprite->getHeight(), 2);
    EXPECT_EQ(sprite->getColor(), vt::YELLOW);
    EXPECT_EQ(sprite->getTransparency(), '#');
    EXPECT_EQ(sprite->getSlowdown(), 4);
    // The rows are joined without line ends: "abc" and "d#f" give "abcd#f", so the character at
    // row 1, column 1 is at index 1 * 3 + 1 = 4, the '#'.
    EXPECT_EQ(sprite->getFrame(0).getString(), "abcd#f");
    EXPECT_EQ(sprite->getFrame(1).getString(), "ghijkl");
    EXPECT_EQ(sprite->getFrame(1).getWidth(), 3);
    EXPECT_EQ(sprite->getFrame(1).getHeight(), 2);
  }
}

// A text that must load, with the values the sprite must then have. A transparency or slowdown of
// 0 is what the sprite holds when the key is absent. The name also serves as label and file name.
struct LenientCase {
  const char *name;
  std::string text;
  int frames;
  vt::Color color;
  char transparency;
  int slowdown;
};

TEST_F(SpriteLoaderTest, KeysAcceptAnySeparatorAndOptionalKeysHaveDefaults) {
  // One character after the key is skipped, whatever it is, and the rest is the value. "frames:2"
  // therefore gives "2", while "frames  2" gives " 2", whose leading space the number conversion
  // passes over. A key must start its line: an indented optional key counts as absent and its
  // default applies.
  const std::vector<LenientCase> cases = {
      {"colon_separator", edited("frames 2", "frames:2"), 2, vt::YELLOW, '#', 4},
      {"second_space_skipped_by_atoi", edited("frames 2", "frames  2"), 2, vt::YELLOW, '#', 4},
      {"keys_in_any_order", edited("frames 2\nwidth 3\n", "width 3\nframes 2\n"), 2, vt::YELLOW, '#', 4},
      {"last_of_repeated_key_wins", edited("slowdown 4", "slowdown 9\nslowdown 4"), 2, vt::YELLOW, '#', 4},
      {"no_color_is_white", edited("color yellow\n", ""), 2, vt::WHITE, '#', 4},
      {"default_is_white", edited("color yellow", "color default"), 2, vt::WHITE, '#', 4},
      {"no_transparency", edited("transparency #\n", ""), 2, vt::YELLOW, 0, 4},
      {"first_character_is_transparent", edited("transparency #", "transparency #x"), 2, vt::YELLOW, '#', 4},
      {"minus_one_slowdown_is_absent", edited("slowdown 4", "slowdown -1"), 2, vt::YELLOW, '#', 0},
      {"no_slowdown", edited("slowdown 4\n", ""), 2, vt::YELLOW, '#', 0},
      {"unknown_header_and_footer_lines",
       edited("version 1\n", "version 1\ndate today\n", edited("height 2\n", "height 2\nauthor me\n")), 2,
       vt::YELLOW, '#', 4},
      {"indented_optional_key_is_absent", edited("color yellow", " color yellow"), 2, vt::WHITE, '#', 4},
  };
  for (const LenientCase &c : cases) {
    std::vector<std::string> messages;
    // ASSERT ends the test at the first text that does not load, before the sprite is looked up
    // and used.
    ASSERT_EQ(load(c.text, c.name, &messages), 0) << c.name;
    vt::Sprite *sprite = vt::ResourceManager::getInstance().getSprite(c.name);
    ASSERT_NE(sprite, nullptr) << c.name;
    EXPECT_EQ(sprite->getFrameCount(), c.frames) << c.name;
    EXPECT_EQ(sprite->getColor(), c.color) << c.name;
    EXPECT_EQ(sprite->getTransparency(), c.transparency) << c.name;
    EXPECT_EQ(sprite->getSlowdown(), c.slowdown) << c.name;
  }
}

// A text that must be refused. The errors are compared as an exact list, so their order and
// wording both count.
struct BrokenCase {
  const char *name;
  std::string text;
  // What the load logs between "Loading sprite" and "not loaded".
  std::vector<std::string> errors;
};

TEST_F(SpriteLoaderTest, BrokenFilesAreRefusedWithTheLineConcerned) {
  // Closes the error list wherever reading a declared frame fails: a wrong row length, a missing
  // 'end' or a body that runs out.
  const std::string no_frame = "ResourceManager::loadSprite(): Error! No frame data to add.";
  const std::vector<BrokenCase> cases = {
      {"no_final_line_feed", GOOD.substr(0, GOOD.size() - 1),
       {"getLine(): Error! Unexpected end of file.", "readData(): Error! Never encountered '</FOOTER>'."}},
      {"empty_file", "",
       {"getLine(): Error! Unexpected end of file.", "readData(): Error line 1! Expected '<HEADER>', have ''."}},
      {"lower_case_tag", edited("<HEADER>", "<header>"),
       {"readData(): Error line 1! Expected '<HEADER>', have '<header>'."}},
      {"blank_line_in_header", edited("width 3\n", "width 3\n\n"),
       {"readData(): Error! Never encountered '</HEADER>'."}},
      {"blank_line_in_body", edited("abc\n", "abc\n\n"), {"readData(): Error! Never encountered '</BODY>'."}},
      {"blank_line_in_footer", edited("version 1\n", "version 1\n\n"),
       {"readData(): Error! Never encountered '</FOOTER>'."}},
      {"blank_line_between_sections", edited("</HEADER>\n", "</HEADER>\n\n"),
       {"readData(): Error line 9! Expected '<BODY>', have ''."}},
      {"crlf_blank_line_between_sections", edited("</BODY>\n", "</BODY>\n\r\n"),
       {"readData(): Error line 17! Expected '<FOOTER>', have ''."}},
      {"missing_frames", edited("frames 2\n", ""), {"ResourceManager::loadSprite(): Error! Missing 'frames' in header."}},
      {"missing_width", edited("width 3\n", ""), {"ResourceManager::loadSprite(): Error! Missing 'width' in header."}},
      {"missing_height", edited("height 2\n", ""),
       {"ResourceManager::loadSprite(): Error! Missing 'height' in header."}},
      {"indented_required_key", edited("frames 2", " frames 2"),
       {"ResourceManager::loadSprite(): Error! Missing 'frames' in header."}},
      {"key_without_value", edited("frames 2", "frames"),
       {"ResourceManager::loadSprite(): Error! Missing 'frames' in header."}},
      {"color_after_two_spaces", edited("color yellow", "color  red"),
       {"ResourceManager::loadSprite(): Error! Unrecognized color ' red'.",
        "  Valid colors are: black, red, green, yellow,", "                    blue, magenta, cyan and white."}},
      {"upper_case_color", edited("color yellow", "color Yellow"),
       {"ResourceManager::loadSprite(): Error! Unrecognized color 'Yellow'.",
        "  Valid colors are: black, red, green, yellow,", "                    blue, magenta, cyan and white."}},
      {"short_row", edited("d#f\n", "d#\n"),
       {"\tError! Line 11: Line length is 2 (frame width is 3).", "\tLine 11: 'd#'", no_frame}},
      {"long_row_in_second_frame", edited("jkl\n", "jkl \n"),
       {"\tError! Line 14: Line length is 4 (frame width is 3).", "\tLine 14: 'jkl '", no_frame}},
      {"missing_end", edited("d#f\nend\n", "d#f\nxyz\n"),
       {"\tError! Line 12: Expected 'end'.", "\tLine 12: 'xyz'", no_frame}},
      {"fewer_frames_than_declared", edited("frames 2", "frames 3"),
       {"\tError! Line 16: No more frame data.", no_frame}},
      {"body_ends_inside_a_frame", edited("jkl\nend\n", "jkl\n"), {"\tError! Line 15: No more frame data.", no_frame}},
      {"frames_0", edited("frames 2", "frames 0"),
       {"\tline 10: abc", "\tline 11: d#f", "\tline 12: end", "\tline 13: ghi", "\tline 14: jkl", "\tline 15: end"}},
      {"negative_frames", edited("frames 2", "frames -2"),
       {"Sprite::Sprite(): Error! Unable to allocate -2 frames.", "\tline 10: abc", "\tline 11: d#f",
        "\tline 12: end", "\tline 13: ghi", "\tline 14: jkl", "\tline 15: end"}},
      {"extra_body_line", edited("jkl\nend\n", "jkl\nend\nmore\n"), {"\tline 16: more"}},
      {"missing_version", edited("version 1", "author me"),
       {"ResourceManager::loadSprite(): Error! Missing 'version' in FOOTER (line 18)."}},
      // The empty version's line is taken, so the count has passed it.
      {"version_without_value", edited("version 1", "version "),
       {"ResourceManager::loadSprite(): Error! Missing 'version' in FOOTER (line 19)."}},
  };
  for (const BrokenCase &c : cases) {
    std::vector<std::string> messages;
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    EXPECT_EQ(load(c.text, c.name, &messages), -1) << c.name;
    // This must come after load(), which sets m_last_path to the file of the current case.
    std::vector<std::string> expected = {"ResourceManager::loadSprite(): Loading sprite '" + m_last_path + "'."};
    expected.insert(expected.end(), c.errors.begin(), c.errors.end());
    expected.push_back(std::string("ResourceManager::loadSprite(): Sprite '") + c.name + "' not loaded.");
    EXPECT_EQ(messages, expected) << c.name;
    // Takes in the not-found warning that getSprite() logs for an unknown label.
    vt_test::LogCapture quiet;
    EXPECT_EQ(vt::ResourceManager::getInstance().getSprite(c.name), nullptr) << c.name;
  }
}

TEST_F(SpriteLoaderTest, MissingFileAndStoppedManagerAreRefused) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  {
    vt_test::LogCapture capture;
    // The "Loading sprite" line is logged before the file is opened, so it appears even for a file
    // that does not exist.
    EXPECT_EQ(resources.loadSprite(m_dir + "/none.txt", "none"), -1);
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                      "ResourceManager::loadSprite(): Loading sprite '" + m_dir + "/none.txt'.",
                                      "ResourceManager::loadSprite(): Error! Cannot open file '" + m_dir + "/none.txt'.",
                                      "ResourceManager::loadSprite(): Sprite 'none' not loaded.",
                                  }));
  }
  std::vector<std::string> messages;
  // Gives the shut-down below a stored sprite to drop, and leaves a good file on disk for the
  // later load.
  ASSERT_EQ(load(GOOD, "kept", &messages), 0);
  // TearDown() calls shutDown() once more, so this test also depends on a stopped manager
  // accepting a second call.
  resources.shutDown();
  vt_test::LogCapture capture;
  // Shut down: sprites are gone, loads are refused without the not-loaded line.
  EXPECT_EQ(resources.getSprite("kept"), nullptr);
  // The file still exists and loaded before, so the refusal comes from the stopped manager alone.
  // It is checked before anything else: not even the "Loading sprite" line appears.
  EXPECT_EQ(resources.loadSprite(m_last_path, "kept"), -1);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "ResourceManager::getSprite(): Warning! Sprite 'kept' not found.",
                                    "ResourceManager not started!",
                                }));
}

TEST_F(SpriteLoaderTest, SpritesFillFromTheFrontUpToTheLimit) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string path = m_dir + "/good.txt";
  vt_test::writeFile(path, GOOD);
  std::string broken = m_dir + "/broken.txt";
  // Without its width this file is refused after it has been opened and read, later than a missing
  // file would be.
  vt_test::writeFile(broken, edited("width 3\n", ""));
  {
    vt_test::LogCapture quiet;
    // Same label twice: both stored, the first is found.
    ASSERT_EQ(resources.loadSprite(path, "twin"), 0);
    ASSERT_EQ(resources.loadSprite(path, "twin"), 0);
    vt::Sprite *first = resources.getSprite("twin");
    ASSERT_NE(first, nullptr);
    // Starts at 2 because the twins hold the first two places. With the limit of 1000, the last
    // label is "s999" and the store is then exactly full.
    for (int i = 2; i < vt::MAX_SPRITES; i++) {
      // Failed loads take no room.
      if (i % 100 == 0) {
        // Runs at 100, 200 and so on up to 900, nine times in all. Had a failed load kept a place,
        // the store would be full before "s999" and a later ASSERT would fail.
        ASSERT_EQ(resources.loadSprite(broken, "broken"), -1);
      }
      ASSERT_EQ(resources.loadSprite(path, "s" + std::to_string(i)), 0) << i;
    }
    // The same pointer as before the loop: filling the store neither moves the first sprite nor
    // lets the second twin hide it.
    EXPECT_EQ(resources.getSprite("twin"), first);
    EXPECT_NE(resources.getSprite("s999"), nullptr);
  }
  // The 1001st is refused before its file is opened.
  vt_test::LogCapture capture;
  // The file does not exist on purpose. If it were opened before the limit was checked, the log
  // would hold a "Cannot open file" line.
  EXPECT_EQ(resources.loadSprite(m_dir + "/none.txt", "extra"), -1);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is 1000).",
                                    "ResourceManager::loadSprite(): Sprite 'extra' not loaded.",
                                }));
}

}  // namespace
