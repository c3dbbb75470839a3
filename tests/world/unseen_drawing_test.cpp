// Drawing with no picture shown (headless): the world skips making pixels,
// but every draw() call, its order, its answer and what it changes in the
// objects must be those of drawing in full.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Config.h"
#include "DisplayManager.h"
#include "Frame.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "world_support.h"

namespace {

// One draw() call: who was drawn, what it answered and where its animation
// stood afterwards.
struct DrawCall {
  std::string who;
  int result;
  int index;
  int slowdown_count;
  bool modified;
  bool operator==(const DrawCall &other) const {
    return who == other.who && result == other.result && index == other.index &&
           slowdown_count == other.slowdown_count && modified == other.modified;
  }
};

std::ostream &operator<<(std::ostream &os, const DrawCall &call) {
  return os << call.who << ": " << call.result << " frame " << call.index << " count " << call.slowdown_count
            << (call.modified ? " modified" : "");
}

// An object whose own draw() keeps a count of its calls (state a game can
// read) and writes each call down.
class Drawn : public vt::Object {
 public:
  Drawn(std::string who, std::vector<DrawCall> *calls) : m_who(std::move(who)), m_calls(calls) {}
  int draw() override {
    m_draws++;
    int result = Object::draw();
    vt::Animation animation = getAnimation();
    m_calls->push_back(DrawCall{m_who + " #" + std::to_string(m_draws), result, animation.getIndex(),
                                animation.getSlowdownCount(), animation.isModified()});
    return result;
  }

 private:
  std::string m_who;
  std::vector<DrawCall> *m_calls;
  int m_draws = 0;
};

class DrawnLabel : public vt::ViewObject {
 public:
  DrawnLabel(std::string who, std::vector<DrawCall> *calls) : m_who(std::move(who)), m_calls(calls) {}
  int draw() override {
    int result = ViewObject::draw();
    m_calls->push_back(DrawCall{m_who, result, 0, 0, false});
    return result;
  }

 private:
  std::string m_who;
  std::vector<DrawCall> *m_calls;
};

// A headless display and world, with sprites written as sprite files.
class UnseenDrawingTest : public vt_test::WorldTest {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    vt::Config::getInstance().loadConfig("");
    vt::DisplayManager::getInstance().startUp();
    vt::ResourceManager::getInstance().startUp();
    vt_test::WorldTest::SetUp();
  }
  void TearDown() override {
    vt_test::WorldTest::TearDown();
    world().setSkipUnseenPixels(true);
    vt::ResourceManager::getInstance().shutDown();
    vt::DisplayManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
    vt::Config::getInstance().loadConfig("");
  }

  // Frames of width x height given row after row, each frame ended by "end".
  void loadSprite(const std::string &label, int width, int height, const std::vector<std::string> &frames,
                  const std::string &extra_header) {
    std::string text = "<HEADER>\nframes " + std::to_string(frames.size()) + "\nwidth " + std::to_string(width) +
                       "\nheight " + std::to_string(height) + "\n" + extra_header + "</HEADER>\n<BODY>\n";
    for (const std::string &frame : frames) text += frame + "end\n";
    text += "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
    std::string path = m_dir + "/" + label + "-spr.txt";
    vt_test::writeFile(path, text);
    ASSERT_EQ(vt::ResourceManager::getInstance().loadSprite(path, label), 0) << label;
  }

  // The same world made afresh, drawn `frames` times: every draw() call in order.
  std::vector<DrawCall> drawScene(bool skip_unseen_pixels, int frames) {
    std::vector<DrawCall> calls;
    vt::Box whole(vt::Vector(0, 0), 80, 24);
    world().setBoundary(whole);
    world().setView(whole);
    world().setSkipUnseenPixels(skip_unseen_pixels);
    auto drawn = [&calls](const std::string &who, const char *sprite, vt::Vector where, int altitude) {
      Drawn *o = new Drawn(who, &calls);
      if (sprite != nullptr) {
        EXPECT_EQ(o->setSprite(sprite), 0) << sprite;
      }
      o->setPosition(where);
      o->setAltitude(altitude);
      return o;
    };
    drawn("blinking", "blink", vt::Vector(10, 5), 3);
    drawn("see-through", "glass", vt::Vector(20, 5), 2);
    drawn("see-through at last", "late", vt::Vector(30, 5), 2);
    drawn("no sprite", nullptr, vt::Vector(40, 5), 1);
    drawn("frozen", "blink", vt::Vector(50, 5), 0)->deserialize("sprite_slowdown_count:-1,");
    drawn("out of view", "blink", vt::Vector(200, 5), 2);
    drawn("hidden", "blink", vt::Vector(60, 5), 2)->setVisible(false);
    // An animation past its frames draws nothing and wraps when it moves on.
    vt::Object *past = drawn("past its frames", "blink", vt::Vector(70, 5), 4);
    past->deserialize("sprite_index:5,");
    DrawnLabel *plain = new DrawnLabel("label", &calls);
    plain->setViewString("Orbs");
    plain->setBorder(false);
    DrawnLabel *boxed = new DrawnLabel("boxed label", &calls);
    boxed->setViewString("Keys");
    boxed->setBorder(true);
    for (int i = 0; i < frames; i++) world().draw();
    world().shutDown();
    world().startUp();
    return calls;
  }

  std::string m_dir;
};

TEST_F(UnseenDrawingTest, EveryDrawCallItsAnswerAndTheAnimationsAreThoseOfDrawingInFull) {
  loadSprite("blink", 1, 1, {"a\n", "b\n"}, "slowdown 2\n");
  loadSprite("glass", 2, 1, {"..\n"}, "transparency .\n");
  loadSprite("late", 3, 1, {"..x\n"}, "transparency .\n");
  ASSERT_TRUE(vt::drawingUnseen());

  std::vector<DrawCall> unseen = drawScene(true, 5);
  std::vector<DrawCall> full = drawScene(false, 5);
  EXPECT_EQ(unseen, full);
  // What the drawing in full answers headless: each object's first cell is
  // refused, a wholly transparent frame and no sprite ask nothing, a label
  // is refused once per string and bar.
  ASSERT_GE(full.size(), 9u);
  std::vector<std::string> first_frame;
  for (std::size_t i = 0; i < 9; i++) first_frame.push_back(full[i].who + " " + std::to_string(full[i].result));
  EXPECT_EQ(first_frame, (std::vector<std::string>{"frozen #1 -1", "no sprite #1 0", "see-through #1 0",
                                                   "see-through at last #1 -1", "blinking #1 -1",
                                                   "past its frames #1 0", "label -1", "boxed label -5",
                                                   "frozen #2 -1"}))
      << "the order of drawing (altitude, then filing) and the answers";
  EXPECT_FALSE(vt::drawingUnseen()) << "drawing in full asked for";
}

// A frame's answer without a window, told without drawing: -1 exactly when
// drawing would reach a cell that is not transparent.
TEST_F(UnseenDrawingTest, AFrameKnowsWhetherDrawingWouldReachACell) {
  struct Case {
    vt::Frame frame;
    char transparent;
  } cases[] = {
      {vt::Frame(), 0},
      {vt::Frame(2, 1, "ab"), 0},
      {vt::Frame(2, 1, "  "), ' '},
      {vt::Frame(2, 1, " b"), ' '},
      {vt::Frame(2, 2, "  "), ' '},       // fewer characters than cells, all transparent
      {vt::Frame(2, 2, "  x"), ' '},      // the last one there is drawn
      {vt::Frame(1, 1, " x"), ' '},       // a character beyond the frame's size is not
      {vt::Frame(0, 3, "abc"), 0},        // no width: nothing drawn
      {vt::Frame(-2, 1, "ab"), 0},
      {vt::Frame(3, 1, "abc"), 'a'},
  };
  for (const Case &c : cases) {
    std::string name = "'" + c.frame.getString() + "' " + std::to_string(c.frame.getWidth()) + "x" +
                       std::to_string(c.frame.getHeight()) + " transparent '" + std::string(1, c.transparent) + "'";
    int drawn = c.frame.draw(vt::Vector(5, 5), vt::RED, c.transparent);
    EXPECT_EQ(drawn, c.frame.hasDrawnCell(c.transparent) ? -1 : 0) << name;
  }
}

}  // namespace
