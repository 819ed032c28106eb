/*
 * Draws numbers and points from one 64-bit state that nextU32() advances, so equal seeds and equal
 * calls give equal sequences.
 */
#include "engine/core/random.h"

namespace kiosa {

void Random::setSeed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += seed;
  nextU32();
}

uint32_t Random::nextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, which is undefined, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw by the span: for range(0, 10), a draw of 2147483648 gives 5.
  return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(nextU32()) * span) >> 32));
}

float Random::range(float min, float max) {
  float t = static_cast<float>(nextU32()) * (1.0f / 4294967295.0f);
  return min + (max - min) * t;
}

Vec3 Random::insideUnitSphere() {
  // Points outside are redrawn, which keeps the spread even, so the number of draws varies.
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrLength() <= 1.0f) return p;
  }
}

}  // namespace kiosa
