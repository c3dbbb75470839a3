#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Object.h"
#include "command_support.h"
#include "test_support.h"

// Real keys and mouse moves sent to a real window with xdotool while the game
// loop runs; the loop itself drives the script, one stage per condition met,
// so nothing depends on how long anything takes.
namespace {

const char *const TITLE = "vt-input-window-test";

struct Input {
  int step;
  bool keyboard;
  int code;  // the key, or the mouse button
  int action;
  vt::Vector position;
};

int run(const std::string &command) { return std::system(("timeout 20 " + command).c_str()); }

// Records every keyboard and mouse event with the loop's step, and on each
// step runs the next stage of the script once that stage's condition holds.
class Recorder : public vt::Object {
 public:
  struct Stage {
    std::string name;
    std::function<bool()> ready;
    std::string command;
  };

  Recorder() {
    registerInterest(vt::STEP_EVENT);
    registerInterest(vt::KEYBOARD_EVENT);
    registerInterest(vt::MSE_EVENT);
  }

  int eventHandler(const vt::Event *event) override {
    int step = vt::GameManager::getInstance().getStepCount();
    if (event->getType() == vt::KEYBOARD_EVENT) {
      const auto *keyboard = static_cast<const vt::EventKeyboard *>(event);
      inputs.push_back({step, true, keyboard->getKey(), keyboard->getKeyboardAction(), vt::Vector()});
    } else if (event->getType() == vt::MSE_EVENT) {
      const auto *mouse = static_cast<const vt::EventMouse *>(event);
      inputs.push_back({step, false, mouse->getMouseButton(), mouse->getMouseAction(), mouse->getMousePosition()});
    } else if (event->getType() == vt::STEP_EVENT) {
      last_step = step;
      if (next_stage < stages.size() && stages[next_stage].ready()) {
        stage_step.push_back(step);
        if (run(stages[next_stage].command) != 0) failed_command = stages[next_stage].command;
        next_stage++;
      }
      // A safety net only: the script ends the loop long before this.
      if (step > 600) {
        timed_out = true;
        vt::GameManager::getInstance().setGameOver(true);
      }
    }
    return 1;
  }

  std::vector<Input> keys(int key) const {
    std::vector<Input> found;
    for (const Input &input : inputs)
      if (input.keyboard && input.code == key) found.push_back(input);
    return found;
  }
  int count(bool keyboard, int code, int action) const {
    int n = 0;
    for (const Input &input : inputs)
      if (input.keyboard == keyboard && input.code == code && input.action == action) n++;
    return n;
  }

  std::vector<Stage> stages;
  std::size_t next_stage = 0;
  std::vector<int> stage_step;
  std::vector<Input> inputs;
  int last_step = -1;
  bool timed_out = false;
  std::string failed_command;
};

TEST(InputWindow, RealKeysAndMouseBecomeEventsInOrderAndClosingEndsTheLoop) {
  std::string dir = vt_test::makeTempDir();
  vt_test::writeFile(dir + "/vt-config.txt", std::string("window_title:") + TITLE +
                                                 ",font_file:/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf,\n");
  setenv("VANTOR_CONFIG", (dir + "/vt-config.txt").c_str(), 1);
  setenv("VANTOR_LOG", (dir + "/vantor.log").c_str(), 1);
  vt::GameManager &game = vt::GameManager::getInstance();
  ASSERT_EQ(game.startUp(), 0);

  std::string id = vt_test::outputOf(std::string("xdotool search --sync --onlyvisible --name ") + TITLE + " | head -1");
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  ASSERT_FALSE(id.empty());
  ASSERT_EQ(run("xdotool windowfocus --sync " + id), 0);

  Recorder *r = new Recorder;
  int mark = 0;  // the step at which the hold before closing began
  auto since = [r](int step, int key, int action) {
    for (const Input &input : r->inputs)
      if (input.keyboard && input.step > step && input.code == key && input.action == action) return true;
    return false;
  };
  auto both_held_steps = [r] {
    int steps = 0;
    for (int s = 0; s <= r->last_step; s++) {
      bool up = false, a = false;
      for (const Input &input : r->inputs)
        if (input.step == s && input.keyboard && input.action == vt::KEY_DOWN) {
          up = up || input.code == vt::UPARROW;
          a = a || input.code == vt::A;
        }
      if (up && a) steps++;
    }
    return steps;
  };
  std::string close_command = std::string("/usr/bin/python3 ") + VT_TEST_DIR + "/support/wm_close.py " + id;
  r->stages = {
      {"hold W and F11", [] { return true; }, "xdotool keydown w F11"},
      {"release them", [r] { return r->count(true, vt::W, vt::KEY_DOWN) >= 4; }, "xdotool keyup w F11"},
      {"hold A", [r] { return r->count(true, vt::W, vt::KEY_RELEASED) == 1 && r->count(true, vt::F11, vt::KEY_RELEASED) == 1; },
       "xdotool keydown a"},
      {"then UP", [r] { return r->count(true, vt::A, vt::KEY_PRESSED) == 1; }, "xdotool keydown Up"},
      {"release both", [&] { return both_held_steps() >= 3; }, "xdotool keyup Up a"},
      {"move the mouse", [r] { return r->count(true, vt::UPARROW, vt::KEY_RELEASED) == 1 && r->count(true, vt::A, vt::KEY_RELEASED) == 1; },
       "xdotool mousemove --window " + id + " 128 64"},
      {"hold the left button", [r] { return r->count(false, vt::UNDEFINED_MOUSE_BUTTON, vt::MOVED) > 0; },
       "xdotool mousedown 1"},
      {"release it", [r] { return r->count(false, vt::LEFT, vt::PRESSED) >= 2; }, "xdotool mouseup 1"},
      {"hold W again", [r, &mark] {
         mark = r->last_step;
         return r->count(false, vt::LEFT, vt::PRESSED) >= 2;
       },
       "xdotool keydown w"},
      {"close the window", [&] { return since(mark, vt::W, vt::KEY_DOWN); }, close_command},
  };

  game.run();
  int final_step = game.getStepCount() - 1;
  run("xdotool keyup w");
  std::vector<Input> inputs = r->inputs;
  bool timed_out = r->timed_out;
  std::size_t stages_run = r->next_stage;
  std::string failed_command = r->failed_command;
  std::vector<int> stage_step = r->stage_step;
  game.shutDown();

  ASSERT_FALSE(timed_out) << "stuck before stage " << stages_run;
  ASSERT_EQ(stages_run, 10u);
  EXPECT_EQ(failed_command, "");

  // W: pressed, held in that frame and every frame after, released once
  // (before the second hold, which ends with the window's close).
  std::vector<Input> w;
  for (const Input &input : inputs)
    if (input.keyboard && input.code == vt::W && input.step <= stage_step[8]) w.push_back(input);
  ASSERT_GE(w.size(), 6u);
  EXPECT_EQ(w.front().action, vt::KEY_PRESSED);
  EXPECT_EQ(w[1].action, vt::KEY_DOWN);
  EXPECT_EQ(w[1].step, w.front().step);
  std::size_t i = 2;
  for (; i < w.size() && w[i].action == vt::KEY_DOWN; i++) EXPECT_EQ(w[i].step, w[i - 1].step + 1);
  ASSERT_LT(i, w.size());
  EXPECT_EQ(w[i].action, vt::KEY_RELEASED);
  EXPECT_EQ(w[i].step, w[i - 1].step + 1);
  EXPECT_EQ(i + 1, w.size());

  // F11 goes down and up but is never reported as held.
  std::vector<int> f11;
  for (const Input &input : inputs)
    if (input.keyboard && input.code == 34) f11.push_back(input.action);
  EXPECT_EQ(f11, (std::vector<int>{vt::KEY_PRESSED, vt::KEY_RELEASED}));

  // UP and A held together: UP first in every frame, though A went down first.
  int pairs = 0;
  for (std::size_t k = 0; k + 1 < inputs.size(); k++) {
    const Input &a = inputs[k], &b = inputs[k + 1];
    if (a.action == vt::KEY_DOWN && b.action == vt::KEY_DOWN && a.step == b.step && a.keyboard && b.keyboard) {
      EXPECT_FALSE(a.code == vt::A && b.code == vt::UPARROW) << "step " << a.step;
      if (a.code == vt::UPARROW && b.code == vt::A) pairs++;
    }
  }
  EXPECT_GE(pairs, 3);

  // The mouse: a move at pixel (128, 64) is cell (10, 2); the held button
  // gives a click then a held report in the same frame, then one per frame.
  std::vector<Input> mouse;
  for (const Input &input : inputs)
    if (!input.keyboard) mouse.push_back(input);
  bool moved_there = false;
  for (const Input &input : mouse)
    if (input.action == vt::MOVED && std::abs(input.position.getX() - 10) < 1e-4 &&
        std::abs(input.position.getY() - 2) < 1e-4)
      moved_there = true;
  EXPECT_TRUE(moved_there);
  std::size_t click = 0;
  while (click < mouse.size() && mouse[click].action != vt::CLICKED) click++;
  ASSERT_LT(click + 2, mouse.size());
  EXPECT_EQ(mouse[click].code, vt::LEFT);
  EXPECT_NEAR(mouse[click].position.getX(), 10, 1e-4);
  EXPECT_NEAR(mouse[click].position.getY(), 2, 1e-4);
  EXPECT_EQ(mouse[click + 1].action, vt::PRESSED);
  EXPECT_EQ(mouse[click + 1].code, vt::LEFT);
  EXPECT_EQ(mouse[click + 1].step, mouse[click].step);
  EXPECT_EQ(mouse[click + 2].step, mouse[click].step + 1);

  // Closing ended the loop in the next frame, before that frame's held keys.
  ASSERT_FALSE(inputs.empty());
  EXPECT_LT(inputs.back().step, final_step);
  std::string log = vt_test::readFile(dir + "/vantor.log");
  EXPECT_FALSE(vt_test::contains(log, "Error")) << log;
}

}  // namespace
