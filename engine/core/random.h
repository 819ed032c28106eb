#pragma once
// A seedable pseudo-random source (PCG32) whose sequences are the same on every platform.

#include <cstdint>

#include "engine/core/math.h"

namespace kiosa {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }
  void setSeed(uint64_t seed);

  uint32_t nextU32();
  /// Uniform in [0, 1).
  float value();
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Real in [min, max].
  float range(float min, float max);
  /// A point inside the unit sphere.
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace kiosa
