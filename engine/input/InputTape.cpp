/*
 * Converts between a step's instructions and the events they stand for, over one shared state:
 * held keys, held buttons and the pointer. Playing runs in two phases: the instructions in order,
 * then the events that repeat while something is held. Guessing runs the other way on copies of
 * that state, writing instructions only for what the held state does not already imply. Capturing
 * plays the guess on a copy of the tape and keeps the result only if the events match, so steps
 * must be played or captured in order, each starting from the state the last one left.
 */
#include "vantor/input/InputTape.h"

#include "vantor/input/InputManager.h"

#include <algorithm>
#include <climits>

namespace vt {

namespace {

// Each key's place in heldKeyOrder(), INT_MAX for keys not sent while held.
int heldKeyRank(int key) {
  // Built once, on the first call, and indexed by key code. Codes up to the largest one in the
  // order but missing from it keep INT_MAX.
  static const std::vector<int> ranks = [] {
    int largest = 0;
    for (KeyboardKey key : heldKeyOrder()) largest = std::max(largest, static_cast<int>(key));
    std::vector<int> table(static_cast<std::size_t>(largest) + 1, INT_MAX);
    for (std::size_t i = 0; i < heldKeyOrder().size(); i++)
      table[static_cast<std::size_t>(heldKeyOrder()[i])] = static_cast<int>(i);
    return table;
  }();
  // Negative codes and codes past the table must be caught before the lookup, which does not check
  // its index.
  if (key < 0 || static_cast<std::size_t>(key) >= ranks.size()) return INT_MAX;
  return ranks[static_cast<std::size_t>(key)];
}

}  // namespace

void InputTape::reset() {
  m_held_keys.clear();
  m_pressed_this_step.clear();
  for (bool &held : m_held_buttons) held = false;
  m_pointer = Vector();
}

std::vector<InputEvent> InputTape::play(const std::vector<InputOp> &ops) {
  std::vector<InputEvent> events;
  m_pressed_this_step.clear();
  for (const InputOp &op : ops) {
    switch (op.type) {
      case InputOp::PRESS:
        events.push_back(InputEvent::keyboard(static_cast<KeyboardKey>(op.code), KEY_PRESSED));
        m_held_keys.insert(op.code);
        // Kept apart from the held keys so that a tap within one step still counts as down: press
        // then release gives KEY_PRESSED, KEY_RELEASED and one KEY_DOWN, and nothing in the next
        // step.
        m_pressed_this_step.insert(op.code);
        break;
      case InputOp::RELEASE:
        events.push_back(InputEvent::keyboard(static_cast<KeyboardKey>(op.code), KEY_RELEASED));
        m_held_keys.erase(op.code);
        break;
      case InputOp::HOLD_KEY:
        m_held_keys.insert(op.code);
        break;
      case InputOp::DROP_KEY:
        m_held_keys.erase(op.code);
        // Unlike a release, a drop sends no event and also cancels this step's press, so the key
        // gives no KEY_DOWN at all.
        m_pressed_this_step.erase(op.code);
        break;
      case InputOp::MOVE:
        events.push_back(InputEvent::mouse(MOVED, UNDEFINED_MOUSE_BUTTON, op.position));
        m_pointer = op.position;
        break;
      case InputOp::CLICK:
        events.push_back(InputEvent::mouse(CLICKED, static_cast<MouseButton>(op.code), op.position));
        m_pointer = op.position;
        break;
      case InputOp::POINTER:
        m_pointer = op.position;
        break;
      case InputOp::HOLD_BUTTON:
      case InputOp::DROP_BUTTON:
        // Codes outside LEFT to MIDDLE are ignored, which keeps the index inside the array.
        if (op.code >= LEFT && op.code <= MIDDLE) m_held_buttons[op.code] = op.type == InputOp::HOLD_BUTTON;
        break;
      case InputOp::CLOSE:
        // A closed window's input ends at once, held keys and all.
        events.push_back(InputEvent::close());
        return events;
    }
  }
  for (int button = LEFT; button <= MIDDLE; button++)
    if (m_held_buttons[button]) events.push_back(InputEvent::mouse(PRESSED, static_cast<MouseButton>(button), m_pointer));
  // The keys held or pressed this step, in the order held keys are sent (a
  // few keys: the order is not walked whole each step).
  std::vector<int> down;
  for (int key : m_held_keys)
    if (heldKeyRank(key) != INT_MAX) down.push_back(key);
  // Keys still held were added by the loop above; skipping them here keeps a key from being sent
  // twice.
  for (int key : m_pressed_this_step)
    if (heldKeyRank(key) != INT_MAX && m_held_keys.count(key) == 0) down.push_back(key);
  std::sort(down.begin(), down.end(), [](int a, int b) { return heldKeyRank(a) < heldKeyRank(b); });
  for (int key : down) events.push_back(InputEvent::keyboard(static_cast<KeyboardKey>(key), KEY_DOWN));
  return events;
}

// Works only on copies, so a wrong guess costs nothing. Events that no instruction can produce are
// passed over here and show up as a mismatch in capture().
std::vector<InputOp> InputTape::guess(const std::vector<InputEvent> &events) const {
  std::vector<InputOp> ops;
  // What play() would hold after the queued events.
  std::set<int> held = m_held_keys;
  std::set<int> pressed;
  Vector pointer = m_pointer;
  std::size_t i = 0;
  for (; i < events.size(); i++) {
    const InputEvent &event = events[i];
    InputOp op;
    if (event.kind == InputEvent::CLOSE) {
      op.type = InputOp::CLOSE;
      ops.push_back(op);
      // Anything after the close is left out, as play() sends nothing after it either.
      return ops;
    }
    if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_PRESSED) {
      op.type = InputOp::PRESS;
      op.code = event.key;
      held.insert(event.key);
      pressed.insert(event.key);
    } else if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_RELEASED) {
      op.type = InputOp::RELEASE;
      op.code = event.key;
      held.erase(event.key);
    } else if (event.kind == InputEvent::MOUSE && event.mouse_action == MOVED) {
      op.type = InputOp::MOVE;
      op.position = pointer = event.position;
    } else if (event.kind == InputEvent::MOUSE && event.mouse_action == CLICKED) {
      op.type = InputOp::CLICK;
      op.code = event.mouse_button;
      op.position = pointer = event.position;
    } else {
      break;  // the held phase begins
    }
    ops.push_back(op);
  }

  bool buttons[3] = {false, false, false};
  std::set<int> keys;
  for (std::size_t j = i; j < events.size(); j++) {
    const InputEvent &event = events[j];
    if (event.kind == InputEvent::MOUSE && event.mouse_action == PRESSED && event.mouse_button >= LEFT &&
        event.mouse_button <= MIDDLE) {
      // play() sends all PRESSED events at one pointer position, so only the first can call for a
      // POINTER instruction, and only when the moves and clicks before it left the pointer
      // elsewhere.
      if (!buttons[LEFT] && !buttons[RIGHT] && !buttons[MIDDLE] &&
          (event.position.getX() != pointer.getX() || event.position.getY() != pointer.getY())) {
        InputOp op;
        op.type = InputOp::POINTER;
        op.position = event.position;
        ops.push_back(op);
      }
      buttons[event.mouse_button] = true;
    } else if (event.kind == InputEvent::KEYBOARD && event.keyboard_action == KEY_DOWN) {
      keys.insert(event.key);
    }
  }
  for (int button = LEFT; button <= MIDDLE; button++) {
    if (buttons[button] == m_held_buttons[button]) continue;
    InputOp op;
    op.type = buttons[button] ? InputOp::HOLD_BUTTON : InputOp::DROP_BUTTON;
    op.code = button;
    ops.push_back(op);
  }
  // Compares what play() would send with what was sent. A key held from before without a KEY_DOWN
  // now becomes DROP_KEY; a KEY_DOWN for a key neither held nor pressed becomes HOLD_KEY.
  for (KeyboardKey key : heldKeyOrder()) {
    bool implied = held.count(key) != 0 || pressed.count(key) != 0;
    bool wanted = keys.count(key) != 0;
    if (implied == wanted) continue;
    InputOp op;
    op.type = wanted ? InputOp::HOLD_KEY : InputOp::DROP_KEY;
    op.code = key;
    ops.push_back(op);
  }
  return ops;
}

int InputTape::capture(const std::vector<InputEvent> &events, std::vector<InputOp> &ops) {
  ops = guess(events);
  // The guess is right only if playing it gives the very same events.
  InputTape trial = *this;
  // play() changes the tape it runs on, so the trial is a copy; on a mismatch this tape stays at
  // the end of the previous step.
  if (trial.play(ops) != events) return -1;
  *this = trial;
  return 0;
}

}  // namespace vt
