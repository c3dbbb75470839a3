#pragma once
/// \file
/// The input manager: window input as keyboard and mouse events.

#include <bitset>
#include <vector>

#include "vantor/core/Manager.h"
#include "vantor/input/EventKeyboard.h"
#include "vantor/input/InputFrame.h"

namespace vt {

/// Turns the platform's input into keyboard and mouse events once per frame:
/// queued presses, releases, clicks and moves first, then the buttons and keys
/// held right now. Closing the window ends the game.
///
/// Reading and delivering are two steps with an InputFrame between them: the
/// display's backend (a window, a page, a terminal) fills the frame with raw
/// input, and deliverInput() alone decides which engine events it makes.
class InputManager : public Manager {
 public:
  /// The one input manager, created on first use.
  static InputManager &getInstance();
  /// Exactly the keyboard and mouse events.
  bool isValid(std::string event_type) override;
  ~InputManager() override;
  /// Needs the display manager started; turns the platform's key repeat off.
  int startUp() override;
  /// Turns key repeat back on.
  void shutDown() override;

  /// Reads the platform's input of this frame and delivers it (deliverInput()).
  /// Does nothing when headless; logs and does nothing without a window.
  /// While a recording is replayed (InputRecorder), delivers its events of
  /// this step instead, headless or not.
  void getInput();
  /// Makes the engine events of one frame of raw window input and hands them
  /// to the registered objects: the frame's events in arrival order, then one
  /// PRESSED per held button, then one KEY_DOWN per held key in polling order.
  /// A key counts as held in a frame when it went down in the game window
  /// during the frame, or went down there earlier and is still down.
  /// A close event sets game over and ends the frame's input at once.
  void deliverInput(const InputFrame &frame);
  /// A keyboard event for an engine key value; the action is left undefined.
  EventKeyboard toEventKeyboard(int key);

 private:
  InputManager();
  /// Hands an event to the interested objects, and to the recorder.
  void deliver(const EventKeyboard &keyboard);
  void deliver(const class EventMouse &mouse);
  void replayInput();
  /// Losing the focus counts as releasing every key pressed in the window.
  void releaseHeldKeys();

  InputFrame m_frame;  ///< reused every frame, so reading allocates nothing once warm
  /// Keys that went down in the window and have not come up since, by engine key value.
  std::bitset<KEY_VALUE_LIMIT> m_keys_held;
};

/// The keys whose KEY_DOWN events are sent while they are held, in the
/// order they are sent each step (F11, F12 and keys without a name are not).
const std::vector<KeyboardKey> &heldKeyOrder();

}  // namespace vt
