/*
 * Checks, with no window open, how SFML key codes become engine codes, what a fresh input event
 * holds, and when the input manager starts and which events it accepts. The manager and the
 * configuration are single shared instances, so the start test must see the refusal before it
 * loads the headless setting that lets the start succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "InputManager.h"
#include "SfmlInput.h"
#include "test_support.h"

namespace {

TEST(KeyTable, DesktopKeysBecomeEngineKeys) {
  using Key = sf::Keyboard::Key;
  struct Case {
    Key sfml;
    int engine;
  };
  // Engine codes run on from letters to digits with 0 last: A is 36, Z is 36 + 25 = 61, Num1 is 62
  // and Num0 is 71. The desktop's own order differs, so one offset for all keys would not do.
  const Case cases[] = {
      {Key::Space, vt::SPACE},         {Key::Enter, vt::ENTER},      {Key::Escape, vt::ESCAPE},
      {Key::Left, vt::LEFTARROW},      {Key::Up, vt::UPARROW},       {Key::Pause, vt::PAUSE},
      {Key::Subtract, vt::MINUS},      {Key::Add, vt::PLUS},         {Key::Tilde, vt::TILDE},
      {Key::Multiply, vt::MULTIPLY},   {Key::Semicolon, vt::SEMICOLON}, {Key::RShift, vt::RIGHTSHIFT},
      {Key::F1, 24},                   {Key::F11, 34},               {Key::F12, 35},
      {Key::A, 36},                    {Key::W, 58},                 {Key::Z, 61},
      {Key::Num1, 62},                 {Key::Num9, 70},              {Key::Num0, 71},
      {Key::Backspace, 72},
      // No engine name: the desktop's code plus 97.
      {Key::LAlt, 136},                {Key::Delete, 163},           {Key::Hyphen, 153},
      {Key::Numpad0, 172},             {Key::F15, 196},
  };
  vt::InputManager &input = vt::InputManager::getInstance();
  for (const Case &c : cases) {
    EXPECT_EQ(vt::toKeyboardKey(c.sfml), c.engine) << "desktop key " << static_cast<int>(c.sfml);
    // Only the key is filled in; the action stays undefined until a caller sets it.
    vt::EventKeyboard keyboard = input.toEventKeyboard(c.engine);
    EXPECT_EQ(keyboard.getKey(), c.engine);
    EXPECT_EQ(keyboard.getKeyboardAction(), vt::UNDEFINED_KEYBOARD_ACTION);
    EXPECT_EQ(keyboard.getType(), vt::KEYBOARD_EVENT);
  }
}

TEST(InputEvents, StartUndefined) {
  vt::EventMouse mouse;
  EXPECT_EQ(mouse.getType(), vt::MSE_EVENT);
  EXPECT_EQ(mouse.getMouseAction(), vt::UNDEFINED_MOUSE_ACTION);
  EXPECT_EQ(mouse.getMouseButton(), vt::UNDEFINED_MOUSE_BUTTON);
  EXPECT_EQ(mouse.getMousePosition(), vt::Vector(0, 0));
  EXPECT_EQ(vt::EventKeyboard().getKey(), vt::UNDEFINED_KEY);
}

TEST(InputManagerStart, NeedsTheDisplayUnlessHeadless) {
  vt_test::LogCapture log;
  vt::InputManager &input = vt::InputManager::getInstance();
  EXPECT_EQ(input.startUp(), -1);
  EXPECT_FALSE(input.isStarted());
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"InputManager::startUp(): Error starting InputManager. "
                                                      "DisplayManager must be started first."}));

  vt::Config::getInstance().loadConfig("headless:true,");
  EXPECT_EQ(input.startUp(), 0);
  EXPECT_TRUE(input.isStarted());
  input.getInput();
  input.shutDown();
  EXPECT_FALSE(input.isStarted());
  // The one message is the earlier refusal, so the headless start, read and stop logged nothing.
  EXPECT_EQ(log.messages().size(), 1u) << log.text();
}

TEST(InputManagerStart, InterestIsOnlyKeyboardAndMouse) {
  vt::InputManager &input = vt::InputManager::getInstance();
  EXPECT_TRUE(input.isValid(vt::KEYBOARD_EVENT));
  EXPECT_TRUE(input.isValid(vt::MSE_EVENT));
  EXPECT_FALSE(input.isValid(vt::STEP_EVENT));
  // A type that merely mentions the keyboard is refused too.
  EXPECT_FALSE(input.isValid("vt-keyboard-network"));
}

}  // namespace
