/*
 * Compares two instructions by the fields their type uses, so a leftover code or position cannot
 * make them differ.
 */
#include "vantor/input/InputOp.h"

namespace vt {

bool InputOp::operator==(const InputOp &other) const {
  bool positioned = type == MOVE || type == CLICK || type == POINTER;
  return type == other.type && (type == CLOSE || code == other.code) &&
         (!positioned ||
          (position.getX() == other.position.getX() && position.getY() == other.position.getY()));
}

}  // namespace vt
