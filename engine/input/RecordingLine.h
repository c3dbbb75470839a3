#pragma once
/// \file
/// One line of a recording.

#include <vector>

#include "vantor/input/InputOp.h"
#include "vantor/input/WorldCheck.h"

namespace vt {

/// One line of a recording: a step, what happens at it, and optionally the
/// world's fingerprint at its end.
struct RecordingLine {
  /// The game loop's step count.
  int step = 0;
  /// The step's instructions, in order.
  std::vector<InputOp> ops;
  /// True when check holds the world's fingerprint after this step.
  bool has_check = false;
  /// The fingerprint, when has_check.
  WorldCheck check;
  /// Line number in the file it was read from; 0 for lines made in code.
  int line_number = 0;
};

}  // namespace vt
