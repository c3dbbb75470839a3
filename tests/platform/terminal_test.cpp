// The terminal backend's two halves without a terminal: the cell diff, whose
// bytes are played into a small model of a terminal, and the input, fed
// bytes at chosen times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputFrame.h"
#include "TerminalDisplay.h"
#include "TerminalInput.h"
#include "TerminalScreen.h"

namespace {

// A terminal that understands what the screen writes (and nothing else:
// anything it does not know fails the test): cursor positioning and
// forward moves, SGR colours and bold, erasing, UTF-8, no wrap.
class ModelTerminal {
 public:
  struct Cell {
    std::string ch = " ";
    int fg = -1;  // -1 the default colour; 0-15 with bold as 8
    int bg = -1;
  };
  ModelTerminal(int columns, int rows) : m_columns(columns), m_rows(rows), m_cells(columns * rows) {}

  void play(const std::string &bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) end++;
        ASSERT_LT(end, bytes.size());
        sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
        continue;
      }
      ASSERT_GE(c, 0x20) << "a control byte at " << i;
      std::string ch(1, static_cast<char>(c));
      if (c >= 0xc0) {
        ch += bytes[i + 1];
        i++;
      }
      i++;
      if (m_column >= m_columns) m_column = m_columns - 1;  // no wrap: the last column is overwritten
      Cell &cell = m_cells[m_row * m_columns + m_column];
      cell.ch = ch;
      cell.fg = m_fg < 0 ? -1 : m_fg + (m_bold ? 8 : 0);
      cell.bg = m_bg;
      m_column++;
    }
  }
  const Cell &at(int column, int row) const { return m_cells[row * m_columns + column]; }

 private:
  void sequence(const std::string &parameters, char final_byte) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= parameters.size()) {
      std::size_t end = parameters.find(';', start);
      if (end == std::string::npos) end = parameters.size();
      numbers.push_back(end > start ? std::atoi(parameters.substr(start, end - start).c_str()) : 0);
      start = end + 1;
    }
    switch (final_byte) {
      case 'H':
        m_row = (numbers.size() > 0 && numbers[0] > 0 ? numbers[0] : 1) - 1;
        m_column = (numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1) - 1;
        break;
      case 'C':
        m_column += numbers[0] > 0 ? numbers[0] : 1;
        break;
      case 'J':
        ASSERT_EQ(numbers[0], 2);
        for (Cell &cell : m_cells) cell = Cell{" ", -1, m_bg};
        break;
      case 'm':
        for (int n : numbers) {
          if (n == 0) {
            m_fg = m_bg = -1;
            m_bold = false;
          } else if (n == 1) {
            m_bold = true;
          } else if (n == 22) {
            m_bold = false;
          } else if (n >= 30 && n <= 37) {
            m_fg = n - 30;
          } else if (n >= 40 && n <= 47) {
            m_bg = n - 40;
          } else {
            FAIL() << "SGR " << n;
          }
        }
        break;
      default:
        FAIL() << "sequence " << parameters << final_byte;
    }
  }

  int m_columns, m_rows;
  std::vector<Cell> m_cells;
  int m_row = 0, m_column = 0;
  int m_fg = -1, m_bg = -1;
  bool m_bold = false;
};

TEST(TerminalColor, ThePaletteAndMixedColoursGoToTheNearestOfSixteen) {
  struct Case {
    unsigned char r, g, b;
    int color;
  } cases[] = {
      {0, 0, 0, 0},       {255, 0, 0, 9},       {0, 255, 0, 10},    {255, 255, 0, 11},
      {0, 0, 255, 12},    {255, 0, 255, 13},    {0, 255, 255, 14},  {255, 255, 255, 15},
      {128, 0, 0, 1},     {128, 128, 128, 7},   {255, 140, 0, 11},  {30, 30, 30, 0},
      {255, 100, 200, 13},
  };
  for (const Case &c : cases) EXPECT_EQ(vt::terminalColor(c.r, c.g, c.b), c.color) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(TerminalCell, HalfWayGoesUpOrLeftAndObjectsAwayFromEachOtherNeverShareACell) {
  EXPECT_EQ(vt::nearestCell(3.0f), 3);
  EXPECT_EQ(vt::nearestCell(3.5f), 3);
  EXPECT_EQ(vt::nearestCell(3.5004f), 3);  // pixels divided back into cells
  EXPECT_EQ(vt::nearestCell(3.51f), 4);
  EXPECT_EQ(vt::nearestCell(2.45f), 2);
  EXPECT_EQ(vt::nearestCell(-0.5f), -1);
  // Two one-cell objects a cell or more apart (in steps of the game's
  // quarter and half cells and its 1.95-cell room rows) land in different cells.
  for (int a = 0; a < 400; a++) {
    for (int d = 20; d < 60; d++) {
      float y = static_cast<float>(a) * 0.05f;
      float other = y + static_cast<float>(d) * 0.05f;
      ASSERT_NE(vt::nearestCell(y), vt::nearestCell(other)) << y << " and " << other;
    }
  }
}

class TerminalScreenTest : public ::testing::Test {
 protected:
  // Renders and plays the bytes into the model; returns them.
  std::string render() {
    std::string out;
    screen.render(out);
    model.play(out);
    return out;
  }
  // The model shows what the screen composed, cell for cell.
  void expectShown(int column_offset = 0, int row_offset = 0) {
    for (int row = 0; row < screen.getRows(); row++) {
      for (int column = 0; column < screen.getColumns(); column++) {
        const ModelTerminal::Cell &shown = model.at(column + column_offset, row + row_offset);
        char ch = screen.at(column, row);
        ASSERT_EQ(shown.ch, std::string(1, ch)) << column << "," << row;
        int color = ch == ' ' ? shown.bg : shown.fg;
        ASSERT_EQ(color, screen.colorAt(column, row)) << column << "," << row;
      }
    }
  }

  vt::TerminalScreen screen;
  ModelTerminal model{100, 40};
};

TEST_F(TerminalScreenTest, RandomFramesAreShownExactlyAndOnlyChangesAreWritten) {
  screen.setGrid(80, 28, 0, "Test");
  screen.setTerminalSize(100, 40);
  std::mt19937 random(7);
  const char glyphs[] = "#=|-~^v<>o@* ";
  std::vector<std::vector<int>> picture(28, std::vector<int>(80, -1));
  for (int frame = 0; frame < 300; frame++) {
    // A frame is mostly the last one, with a few cells changed.
    int changes = frame == 0 ? 2000 : static_cast<int>(random() % 12);
    for (int i = 0; i < changes; i++) picture[random() % 28][random() % 80] = static_cast<int>(random() % 200);
    screen.clear();
    for (int row = 0; row < 28; row++)
      for (int column = 0; column < 80; column++)
        if (picture[row][column] >= 0)
          screen.put(column, row, glyphs[picture[row][column] % 13], picture[row][column] % 16);
    std::string out = render();
    if (::testing::Test::HasFatalFailure()) return;
    expectShown(10, 6);
    if (frame > 0) {
      EXPECT_LT(out.size(), 20u * static_cast<unsigned>(changes) + 1) << "frame " << frame;
    }
  }
  // Nothing changed: nothing written.
  EXPECT_EQ(render(), "");
}

TEST_F(TerminalScreenTest, LatinOneAsUtf8ControlsAsBlanksAndFilledCells) {
  screen.setGrid(10, 3, 4, "Test");
  screen.setTerminalSize(10, 3);
  screen.put(0, 0, static_cast<char>(0xe9), 15);  // é
  screen.put(1, 0, '\x07', 15);
  screen.fill(2, 0, 1);
  screen.put(9, 2, 'Z', 2);  // the last cell of the terminal
  screen.put(10, 0, 'X', 2);  // beyond the grid: dropped
  std::string out;
  screen.render(out);
  EXPECT_NE(out.find("\xc3\xa9"), std::string::npos);
  ModelTerminal small(10, 3);
  small.play(out);
  EXPECT_EQ(small.at(0, 0).ch, "\xc3\xa9");
  EXPECT_EQ(small.at(1, 0).ch, " ");
  EXPECT_EQ(small.at(1, 0).bg, 4);
  EXPECT_EQ(small.at(2, 0).bg, 1);
  EXPECT_EQ(small.at(9, 2).ch, "Z");
  screen.setUtf8(false);
  screen.invalidate();
  out.clear();
  screen.render(out);
  EXPECT_EQ(out.find('\xc3'), std::string::npos);
  EXPECT_NE(out.find('?'), std::string::npos);
}

TEST_F(TerminalScreenTest, TooSmallSaysSoOnceAndDrawsAgainWhenLargeEnough) {
  screen.setGrid(80, 28, 0, "Vantor");
  screen.setTerminalSize(70, 20);
  EXPECT_TRUE(screen.isTooSmall());
  screen.put(0, 0, '#', 15);
  std::string out = render();
  EXPECT_NE(out.find("Vantor needs a terminal of 80 x 28 characters; this one is 70 x 20."), std::string::npos);
  EXPECT_EQ(out.find('#'), std::string::npos);
  EXPECT_EQ(render(), "");
  screen.setTerminalSize(30, 10);
  out = render();
  // Cut to the terminal's width.
  EXPECT_NE(out.find("Vantor needs a terminal of 80"), std::string::npos);
  EXPECT_EQ(out.find("this one"), std::string::npos);
  screen.setTerminalSize(84, 30);
  EXPECT_FALSE(screen.isTooSmall());
  EXPECT_EQ(screen.getColumnOffset(), 2);
  EXPECT_EQ(screen.getRowOffset(), 1);
  render();
  expectShown(2, 1);
}

// Feeds bytes at chosen times and keeps the frames read.
class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.setKeyRepeat(false); }
  // The events since the last call, as short words ("+W" a press, "-W" a
  // release, "click 0 at 10,4", "move at 10,4", "close", "focus").
  std::vector<std::string> events(long long now) {
    input.tick(now);
    input.read(frame);
    std::vector<std::string> words;
    for (const vt::WindowEvent &event : frame.events) {
      switch (event.kind) {
        case vt::WindowEvent::KEY_PRESS: words.push_back("+" + std::to_string(event.code)); break;
        case vt::WindowEvent::KEY_RELEASE: words.push_back("-" + std::to_string(event.code)); break;
        case vt::WindowEvent::BUTTON_PRESS:
          words.push_back("click " + std::to_string(event.code) + " at " + std::to_string(event.x) + "," +
                          std::to_string(event.y));
          break;
        case vt::WindowEvent::MOUSE_MOVE:
          words.push_back("move at " + std::to_string(event.x) + "," + std::to_string(event.y));
          break;
        case vt::WindowEvent::CLOSED: words.push_back("close"); break;
        case vt::WindowEvent::FOCUS_LOST: words.push_back("focus"); break;
      }
    }
    return words;
  }
  void feed(const std::string &bytes, long long now) { input.feed(bytes.data(), bytes.size(), now); }
  bool held(int key) const { return frame.keys_down[key]; }

  vt::TerminalInput input;
  vt::InputFrame frame;
};

std::string press(int key) { return "+" + std::to_string(key); }
std::string release(int key) { return "-" + std::to_string(key); }

TEST_F(TerminalInputTest, KeysInEveryFormTheyArriveIn) {
  struct Case {
    const char *bytes;
    int key;
  } cases[] = {
      {"w", vt::W},           {"W", vt::W},           {"p", vt::P},          {" ", vt::SPACE},
      {"\r", vt::ENTER},      {"\t", vt::TAB},        {"\x7f", vt::BACKSPACE}, {"5", vt::NUM5},
      {"0", vt::NUM0},        {"-", vt::MINUS},       {"\x1b[A", vt::UPARROW}, {"\x1b[B", vt::DOWNARROW},
      {"\x1bOC", vt::RIGHTARROW}, {"\x1b[1;2D", vt::LEFTARROW}, {"\x1b[15~", vt::F5}, {"\x1bOP", vt::F1},
      {"\x1b[24~", vt::F12},  {"\x1b[3~", 163},       {"\x1b[119u", vt::W},  {"\x1b[27u", vt::ESCAPE},
      {"\x1b[57441u", vt::LEFTSHIFT}, {"\x1b[13u", vt::ENTER},
  };
  long long now = 0;
  for (const Case &c : cases) {
    now += 5000;  // every earlier key long released
    events(now);
    feed(c.bytes, now);
    std::vector<std::string> got = events(now);
    ASSERT_FALSE(got.empty()) << "bytes " << c.bytes + 1;
    EXPECT_EQ(got.back(), press(c.key)) << "bytes " << c.bytes + 1;
  }
}

TEST_F(TerminalInputTest, ALoneEscapeIsTheKeyOnlyWhenNoSequenceFollows) {
  feed("\x1b", 0);
  EXPECT_TRUE(events(10).empty());
  feed("[A", 15);
  EXPECT_EQ(events(15), std::vector<std::string>{press(vt::UPARROW)});
  EXPECT_EQ(events(900), std::vector<std::string>{release(vt::UPARROW)});
  feed("\x1b", 1000);
  EXPECT_TRUE(events(1010).empty());
  EXPECT_EQ(events(1030), std::vector<std::string>{press(vt::ESCAPE)});
  EXPECT_EQ(events(4000), std::vector<std::string>{release(vt::ESCAPE)});
  // Escape twice (the second byte a repeat of the first), and a mouse report
  // cut in two on its way.
  feed("\x1b\x1b", 5000);
  EXPECT_EQ(events(5040), std::vector<std::string>{press(vt::ESCAPE)});
  EXPECT_EQ(events(8000), std::vector<std::string>{release(vt::ESCAPE)});
  input.setGeometry(0, 0, 12.8f, 32.0f);
  feed("\x1b[<0;1", 9000);
  EXPECT_TRUE(events(9001).empty());
  feed("1;5M", 9002);
  EXPECT_EQ(events(9002), std::vector<std::string>{"click 0 at 128,128"});
}

TEST_F(TerminalInputTest, AHeldKeyIsHeldFromItsFirstByteThroughItsRepeats) {
  // Pressed at 0; the terminal repeats from 660 ms on, every 50 ms, the last at 1160.
  feed("d", 0);
  EXPECT_EQ(events(0), std::vector<std::string>{press(vt::D)});
  for (long long t = 33; t < 660; t += 33) {
    EXPECT_TRUE(events(t).empty()) << t;
    ASSERT_TRUE(held(vt::D)) << "let go at " << t << " ms, before the first repeat was due";
  }
  for (long long t = 660; t <= 1160; t += 50) {
    feed("d", t);
    EXPECT_TRUE(events(t).empty()) << t;
    EXPECT_TRUE(held(vt::D)) << t;
  }
  // No repeat after 1160: let go two intervals and a little later.
  EXPECT_TRUE(events(1280).empty());
  EXPECT_TRUE(held(vt::D));
  EXPECT_EQ(events(1290), std::vector<std::string>{release(vt::D)});
  EXPECT_FALSE(held(vt::D));
  EXPECT_EQ(input.getRepeatDelay(), 660);
  EXPECT_EQ(input.getRepeatInterval(), 50);
}

TEST_F(TerminalInputTest, ATapIsHeldUntilTheFirstRepeatWouldBeDue) {
  feed("s", 0);
  events(0);
  EXPECT_TRUE(events(700).empty());
  EXPECT_TRUE(held(vt::S));
  EXPECT_EQ(events(711), std::vector<std::string>{release(vt::S)});
}

TEST_F(TerminalInputTest, ATerminalWithALongerDelayIsLearnedFromItsFirstRepeat) {
  feed("a", 0);
  events(0);
  // Its first repeat comes at 900 ms: the hold ran out at 710 and starts again.
  EXPECT_EQ(events(750), std::vector<std::string>{release(vt::A)});
  feed("a", 900);
  EXPECT_EQ(events(900), std::vector<std::string>{press(vt::A)});
  EXPECT_EQ(input.getRepeatDelay(), 900);
  feed("a", 950);
  events(950);
  events(2000);
  // The next press is held for the delay learned.
  feed("a", 10000);
  events(10000);
  EXPECT_TRUE(events(10900).empty());
  EXPECT_TRUE(held(vt::A));
  EXPECT_EQ(events(10960), std::vector<std::string>{release(vt::A)});
}

TEST_F(TerminalInputTest, AnotherKeyLetsTheHeldOneGo) {
  feed("w", 0);
  events(0);
  feed(" ", 100);
  EXPECT_EQ(events(100), (std::vector<std::string>{release(vt::W), press(vt::SPACE)}));
  EXPECT_FALSE(held(vt::W));
  EXPECT_TRUE(held(vt::SPACE));
}

TEST_F(TerminalInputTest, WithTheEnhancementProtocolKeysAreHeldFromPressToRelease) {
  feed("\x1b[?0u", 0);
  EXPECT_TRUE(input.enhancementOffered());
  input.setReleasesReported(true);
  feed("\x1b[119;1:1u", 0);
  EXPECT_EQ(events(0), std::vector<std::string>{press(vt::W)});
  // Held down with Shift: both held; repeats make no events; no rule lets go.
  feed("\x1b[57441;2u", 100);
  feed("\x1b[119;2:2u", 700);
  EXPECT_EQ(events(5000), std::vector<std::string>{press(vt::LEFTSHIFT)});
  EXPECT_TRUE(held(vt::W));
  EXPECT_TRUE(held(vt::LEFTSHIFT));
  feed("\x1b[119;1:3u", 6000);
  EXPECT_EQ(events(6000), std::vector<std::string>{release(vt::W)});
  EXPECT_TRUE(held(vt::LEFTSHIFT));
  // Focus lost: whatever was held is let go.
  feed("\x1b[O", 7000);
  EXPECT_EQ(events(7000), (std::vector<std::string>{release(vt::LEFTSHIFT), "focus"}));
  // Ctrl+C as the protocol sends it closes.
  feed("\x1b[99;5u", 8000);
  EXPECT_EQ(events(8000), std::vector<std::string>{"close"});
}

TEST_F(TerminalInputTest, MouseReportsInDrawingPixelsOfTheGrid) {
  // The grid drawn from the terminal's column 3, row 2 (0-based), cells 12.8 x 32 pixels.
  input.setGeometry(3, 2, 12.8f, 32.0f);
  feed("\x1b[<35;14;7M", 0);   // motion, no button, at grid cell (10, 4)
  feed("\x1b[<0;14;7M", 0);    // left press
  std::vector<std::string> got = events(0);
  EXPECT_EQ(got, (std::vector<std::string>{"move at 128,128", "click 0 at 128,128"}));
  EXPECT_TRUE(frame.buttons_down[vt::LEFT]);
  EXPECT_EQ(frame.pointer_x, 128);
  EXPECT_EQ(frame.pointer_y, 128);
  feed("\x1b[<0;14;7m\x1b[<2;5;3M\x1b[<1;5;3M\x1b[<64;5;3M\x1b[<32;6;3M", 10);
  got = events(10);
  EXPECT_EQ(got, (std::vector<std::string>{"click 1 at 13,0", "click 2 at 13,0", "move at 26,0"}));
  EXPECT_FALSE(frame.buttons_down[vt::LEFT]);
  EXPECT_TRUE(frame.buttons_down[vt::RIGHT]);
}

TEST_F(TerminalInputTest, CtrlCClosesCtrlZSuspendsAndJunkIsIgnored) {
  feed("\x03", 0);
  EXPECT_EQ(events(0), std::vector<std::string>{"close"});
  EXPECT_FALSE(input.takeSuspend());
  feed("\x1a", 50);
  EXPECT_TRUE(events(50).empty());
  EXPECT_TRUE(input.takeSuspend());
  EXPECT_FALSE(input.takeSuspend());
  feed("\x1b[122;5u", 60);
  EXPECT_TRUE(input.takeSuspend());
  // Unknown sequences, stray continuation bytes and answers to other questions.
  feed("\x1b[99Z\xc3\xa9\x1b[?62;22c\x1b[>1;2c", 100);
  EXPECT_TRUE(events(200).empty());
  // A sequence that never ends is dropped once too long to be one.
  feed("\x1b[" + std::string(100, '1'), 300);
  feed("q", 301);
  std::vector<std::string> got = events(400);
  EXPECT_EQ(got.back(), press(vt::Q));
}

}  // namespace
