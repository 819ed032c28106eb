#pragma once
// What the broad phase is given for each collider, and the rules and measures its ways of
// pairing share.

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/shape.h"

namespace kiosa {

struct BroadPhaseEntry {
  Bounds bounds;
  const void* id = nullptr;  // the same object from call to call (its collider)
  int body = -1;             // the entry's rigid body slot, or -1
  int layer = 0;             // 0..31
  bool reacts = true;        // a trigger or on a dynamic body: a pair needs one such side
};

namespace broad {

inline float along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// The member of Vec3 for an axis (0 x, 1 y, 2 z), for loops that read one axis of many.
inline float Vec3::*member(int axis) { return axis == 0 ? &Vec3::x : axis == 1 ? &Vec3::y : &Vec3::z; }

inline bool finite(const Bounds& b) {
  const Vec3 s = b.size();
  return s.x < geom::kUnbounded && s.y < geom::kUnbounded && s.z < geom::kUnbounded;
}

inline float floorOf(float v) {
  const float t = float(int64_t(v));
  return t > v ? t - 1 : t;
}

/// Whether two entries could ever make a pair: one of them on a body, not both on the same one,
/// one reacting, on layers that meet (`ignoredLayers[l]` is the mask of layers l ignores).
inline bool mayInteract(const BroadPhaseEntry& p, const BroadPhaseEntry& q, const uint32_t* ignoredLayers) {
  if (p.body < 0 ? q.body < 0 : p.body == q.body) return false;
  if (!p.reacts && !q.reacts) return false;
  return !((ignoredLayers[p.layer] >> q.layer) & 1u);
}

inline void emit(int i, int j, std::vector<std::pair<int, int>>& out) {
  out.emplace_back(std::min(i, j), std::max(i, j));
}

/// When to measure the axes and sizes again. They decide only the speed, never the pairs: every
/// few calls, and at once when the number of entries changed by an eighth.
class MeasureSchedule {
 public:
  /// Whether a call with `entries` entries measures; counts the call.
  bool due(size_t entries) {
    const size_t tolerance = measuredCount_ / 8;
    const bool measure =
        callsLeft_ == 0 || entries > measuredCount_ + tolerance || entries + tolerance < measuredCount_;
    if (measure) {
      measuredCount_ = entries;
      callsLeft_ = kCallsBetweenMeasures;
    }
    --callsLeft_;
    return measure;
  }

 private:
  static constexpr int kCallsBetweenMeasures = 8;
  int callsLeft_ = 0;         // calls that keep the measures
  size_t measuredCount_ = 0;  // entries when they were measured
};

/// The axes along which a sample of the entries' centres spreads most and second most, the
/// spread measured in entry sizes.
std::pair<int, int> axesBySpread(std::span<const BroadPhaseEntry> entries);

/// The median size along `axis` of a sample of the finite entries, or `fallback` when none is.
float medianSize(std::span<const BroadPhaseEntry> entries, int axis, std::vector<float>& scratch, float fallback);

}  // namespace broad
}  // namespace kiosa
