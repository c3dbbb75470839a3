#pragma once

#include <SFML/Window/Event.hpp>

#include "EventKeyboard.h"
#include "Manager.h"

namespace vt {

// Turns the window's input into keyboard and mouse events once per frame:
// queued presses, releases, clicks and moves first, then the buttons and keys
// held right now. Closing the window ends the game.
class InputManager : public Manager {
 public:
  static InputManager &getInstance();
  // Exactly the keyboard and mouse events.
  bool isValid(std::string event_type) override;
  ~InputManager() override;
  // Needs the display manager started; turns the window's key repeat off.
  int startUp() override;
  // Turns key repeat back on.
  void shutDown() override;

  void getInput();
  // The engine key of an SFML key event; the action is left undefined.
  EventKeyboard toEventKeyboard(const sf::Event::KeyEvent &key_event);

 private:
  InputManager();
};

// The engine key for an SFML key code (code + 97 for keys without a name).
KeyboardKey toKeyboardKey(int sfml_code);

}  // namespace vt
