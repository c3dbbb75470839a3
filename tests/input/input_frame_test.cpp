// The input manager's translation of raw window input (an InputFrame) into
// engine events, without a window: frames are built by hand, as a window
// would report them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "InputFrame.h"
#include "InputManager.h"
#include "Object.h"
#include "test_support.h"

namespace {

using Key = vt::KeyboardKey;
// Delete has no engine name: it arrives as the value a desktop gives it.
const Key DELETE_KEY = static_cast<Key>(163);

// Every keyboard and mouse event, written as a short line.
class Recorder : public vt::Object {
 public:
  // These two types are the whole of what it asks for, so eventHandler can take whatever is not a
  // keyboard event for a mouse event and cast it so.
  Recorder() {
    registerInterest(vt::KEYBOARD_EVENT);
    registerInterest(vt::MSE_EVENT);
  }
  int eventHandler(const vt::Event *event) override {
    // Each action's own value picks its word, so both arrays must stay in the order of the
    // engine's enums: a value of 2 reads "down" for a key and "moved" for the mouse.
    static const char *const KEY_ACTIONS[] = {"pressed", "released", "down"};
    static const char *const MOUSE_ACTIONS[] = {"clicked", "pressed", "moved"};
    char line[64];
    if (event->getType() == vt::KEYBOARD_EVENT) {
      const auto *keyboard = static_cast<const vt::EventKeyboard *>(event);
      snprintf(line, sizeof line, "key %d %s", static_cast<int>(keyboard->getKey()),
               KEY_ACTIONS[keyboard->getKeyboardAction()]);
    } else {
      const auto *mouse = static_cast<const vt::EventMouse *>(event);
      // %g drops trailing zeros, so a whole cell prints as "10" while 7.8125 keeps its digits; the
      // expected lines below are written to match.
      snprintf(line, sizeof line, "mouse %d %s at %g,%g", static_cast<int>(mouse->getMouseButton()),
               MOUSE_ACTIONS[mouse->getMouseAction()], mouse->getMousePosition().getX(),
               mouse->getMousePosition().getY());
    }
    lines.push_back(line);
    return 1;
  }
  // Kept in order of arrival, since the tests compare order as well as content.
  std::vector<std::string> lines;
};

// The engine started headless with the default 1024 x 768 pixels and 80 x 24
// cells, so a pixel (128, 64) is the cell (10, 2).
class InputFrameTest : public ::testing::Test {
 protected:
  // The variables are set before startUp so that the engine starts with this test's own
  // configuration and log.
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/config.txt", "headless:true,\n");
    setenv("VANTOR_CONFIG", (m_dir + "/config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (m_dir + "/vantor.log").c_str(), 1);
    // A failed start ends SetUp here and the test's body is skipped, so no test goes on with a
    // null recorder.
    ASSERT_EQ(vt::GameManager::getInstance().startUp(), 0);
    recorder = new Recorder;
  }
  void TearDown() override {
    vt::GameManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }

  // Delivers one frame and returns the lines it produced.
  std::vector<std::string> deliver(const vt::InputFrame &frame) {
    // Emptied first, so the result holds this frame's lines alone. What the input manager
    // remembers of held keys is not reset, and the cases of several frames depend on that.
    recorder->lines.clear();
    vt::InputManager::getInstance().deliverInput(frame);
    return recorder->lines;
  }

  Recorder *recorder = nullptr;
  std::string m_dir;
};

vt::WindowEvent keyEvent(vt::WindowEvent::Kind kind, Key key) {
  vt::WindowEvent event;
  event.kind = kind;
  event.code = key;
  return event;
}
vt::WindowEvent press(Key key) { return keyEvent(vt::WindowEvent::KEY_PRESS, key); }
vt::WindowEvent release(Key key) { return keyEvent(vt::WindowEvent::KEY_RELEASE, key); }
// The position belongs to the event and is in pixels; it may differ from the frame's pointer,
// which is where held buttons are reported.
vt::WindowEvent click(vt::MouseButton button, int x, int y) {
  vt::WindowEvent event;
  event.kind = vt::WindowEvent::BUTTON_PRESS;
  event.code = button;
  event.x = x;
  event.y = y;
  return event;
}
vt::WindowEvent only(vt::WindowEvent::Kind kind) {
  vt::WindowEvent event;
  event.kind = kind;
  return event;
}

// The events and the sets of what is down are independent: a key pressed but not listed as down is
// a tap that ended within the frame, and one listed without a press went down unseen. The pointer
// stays at pixel (128, 64), which is cell (10, 2), because a cell is 1024 / 80 = 12.8 pixels wide
// and 768 / 24 = 32 high.
vt::InputFrame frameOf(std::vector<vt::WindowEvent> events, std::vector<Key> keys_down = {},
                       std::vector<vt::MouseButton> buttons_down = {}) {
  vt::InputFrame frame;
  frame.events = events;
  for (Key key : keys_down) frame.keys_down.set(key);
  for (vt::MouseButton button : buttons_down) frame.buttons_down.set(button);
  frame.pointer_x = 128;
  frame.pointer_y = 64;
  return frame;
}

using Lines = std::vector<std::string>;

// W is engine key 58, A 36, UPARROW 6; LEFT is button 0, RIGHT 1, MIDDLE 2.
TEST_F(InputFrameTest, KeysAreHeldWhileDownInTheWindowAndForTheFrameOfAnyPress) {
  struct Case {
    const char *name;
    std::vector<vt::InputFrame> frames;
    std::vector<Lines> expected;  // per frame
  };
  // A key is reported as down only after its press was seen, and one poll that finds it up forgets
  // it. In the case of the key that came up unseen, frame 0 gives pressed and down, frame 1 finds
  // W up and gives nothing, and frame 2 finds W down again but still gives nothing, for want of a
  // new press.
  const Case cases[] = {
      {"a tap within one frame takes one step",
       {frameOf({press(vt::W), release(vt::W)}), frameOf({})},
       {{"key 58 pressed", "key 58 released", "key 58 down"}, {}}},
      {"a hold: down in the frame of the press and every frame until the release",
       {frameOf({press(vt::W)}, {vt::W}), frameOf({}, {vt::W}), frameOf({release(vt::W)})},
       {{"key 58 pressed", "key 58 down"}, {"key 58 down"}, {"key 58 released"}}},
      {"keys down but never pressed in the window do nothing",
       {frameOf({}, {vt::W, vt::A}), frameOf({}, {vt::W})},
       {{}, {}}},
      {"a key that came up unseen is no longer held",
       {frameOf({press(vt::W)}, {vt::W}), frameOf({}, {}), frameOf({}, {vt::W})},
       {{"key 58 pressed", "key 58 down"}, {}, {}}},
      {"held keys go in polling order, whatever order they went down in",
       {frameOf({press(vt::A), press(vt::UPARROW)}, {vt::A, vt::UPARROW}), frameOf({}, {vt::A, vt::UPARROW})},
       {{"key 36 pressed", "key 6 pressed", "key 6 down", "key 36 down"}, {"key 6 down", "key 36 down"}}},
      {"losing the focus releases every held key in the order of their values, and they stay released",
       {frameOf({press(vt::UPARROW), press(vt::W)}, {vt::UPARROW, vt::W}),
        frameOf({only(vt::WindowEvent::FOCUS_LOST)}, {vt::UPARROW, vt::W}), frameOf({}, {vt::UPARROW, vt::W})},
       {{"key 6 pressed", "key 58 pressed", "key 6 down", "key 58 down"},
        {"key 6 released", "key 58 released"},
        {}}},
      {"F11 and keys without an engine name are never held",
       {frameOf({press(vt::F11), press(DELETE_KEY)}, {vt::F11, DELETE_KEY}), frameOf({}, {vt::F11, DELETE_KEY})},
       {{"key 34 pressed", "key 163 pressed"}, {}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The expected lines are indexed by frame below, so a case with too few of them must stop
    // here.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (std::size_t f = 0; f < c.frames.size(); f++) EXPECT_EQ(deliver(c.frames[f]), c.expected[f]) << "frame " << f;
    deliver(frameOf({only(vt::WindowEvent::FOCUS_LOST)}));  // forget what this case left held
  }
}

TEST_F(InputFrameTest, ClicksNameTheirButtonFromTheEvent) {
  struct Case {
    const char *name;
    vt::InputFrame frame;
    Lines expected;
  };
  // A click is placed by its event and a held button by the frame's pointer. Pixel (100, 50) is
  // cell 100 / 12.8 = 7.8125 across and 50 / 32 = 1.5625 down; the right click lands at 0,0 while
  // both held buttons report 10,2.
  const Case cases[] = {
      {"a left click already over", frameOf({click(vt::LEFT, 128, 64)}), {"mouse 0 clicked at 10,2"}},
      {"a middle click already over", frameOf({click(vt::MIDDLE, 100, 50)}),
       {"mouse 2 clicked at 7.8125,1.5625"}},
      {"a right click while the left button is held",
       frameOf({click(vt::RIGHT, 0, 0)}, {}, {vt::LEFT, vt::RIGHT}),
       {"mouse 1 clicked at 0,0", "mouse 0 pressed at 10,2", "mouse 1 pressed at 10,2"}},
      {"an extra button has no engine name", frameOf({click(vt::UNDEFINED_MOUSE_BUTTON, 0, 0)}),
       {"mouse -1 clicked at 0,0"}},
  };
  for (const Case &c : cases) EXPECT_EQ(deliver(c.frame), c.expected) << c.name;
}

// The move at pixel (256, 128) is cell (20, 4) and names no button, hence -1. The held button
// still reports the frame's pointer, not the move. It needs no click in the frame to count as
// held, whereas a key needs its press.
TEST_F(InputFrameTest, HeldButtonsComeBeforeHeldKeysAndAfterTheWindowEvents) {
  vt::WindowEvent move = only(vt::WindowEvent::MOUSE_MOVE);
  move.x = 256;
  move.y = 128;
  EXPECT_EQ(deliver(frameOf({press(vt::W), move}, {vt::W}, {vt::LEFT})),
            (Lines{"key 58 pressed", "mouse -1 moved at 20,4", "mouse 0 pressed at 10,2", "key 58 down"}));
}

// What was queued before the close is delivered; the press of A after it and the whole held phase,
// button and keys alike, are dropped.
TEST_F(InputFrameTest, ClosingEndsTheFramesInputAtOnce) {
  EXPECT_EQ(deliver(frameOf({press(vt::W), only(vt::WindowEvent::CLOSED), press(vt::A)}, {vt::W, vt::A},
                            {vt::LEFT})),
            (Lines{"key 58 pressed"}));
  // Closing also raises the game over flag.
  EXPECT_TRUE(vt::GameManager::getInstance().getGameOver());
}

}  // namespace
