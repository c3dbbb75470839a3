#pragma once
/// \file
/// What the lines of a recording act on: held keys, held buttons and the pointer.

#include <set>
#include <vector>

#include "vantor/base/Vector.h"
#include "vantor/input/InputEvent.h"
#include "vantor/input/InputOp.h"

namespace vt {

/// What the lines of a recording act on: the keys and mouse buttons held and
/// the pointer. It turns a line's instructions into the events of one step
/// (play) and one step's events into the instructions that give them back
/// (capture), so a recording needs a line only for steps where something
/// changes: a held key's KEY_DOWN events come by themselves every step.
class InputTape {
 public:
  /// Forgets every held key and button; the pointer goes to (0, 0).
  void reset();
  /// The events of the next step: those of ops in order, then (unless the
  /// window closed) PRESSED at the pointer for each held button (LEFT, RIGHT,
  /// MIDDLE) and KEY_DOWN for each held key or key pressed in this step, in
  /// the input manager's polling order.
  std::vector<InputEvent> play(const std::vector<InputOp> &ops);
  /// Sets ops to the instructions for which play() gives exactly events, and
  /// plays them. Returns -1 when no instructions can give them: ops is then
  /// the closest guess, and nothing is played.
  int capture(const std::vector<InputEvent> &events, std::vector<InputOp> &ops);

 private:
  std::vector<InputOp> guess(const std::vector<InputEvent> &events) const;

  std::set<int> m_held_keys;
  std::set<int> m_pressed_this_step;
  bool m_held_buttons[3] = {false, false, false};
  Vector m_pointer;
};

}  // namespace vt
