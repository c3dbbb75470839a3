#pragma once
/// \file
/// The world's fingerprint, which recordings compare.

#include <cstdint>

namespace vt {

/// The world's fingerprint: how many objects there are (inactive ones too),
/// and a hash of their types and positions in the world's order.
struct WorldCheck {
  /// Number of objects in the world.
  int count = 0;
  /// 32-bit FNV-1a hash of every object's type and position (to 1/1000 cell).
  std::uint32_t hash = 0;

  /// The fingerprint of the world as it is now.
  static WorldCheck ofWorld();
  /// Same count and hash.
  bool operator==(const WorldCheck &other) const { return count == other.count && hash == other.hash; }
  /// Not ==.
  bool operator!=(const WorldCheck &other) const { return !(*this == other); }
};

}  // namespace vt
