#pragma once
// A keyed curve: keys of (time, value, in tangent, out tangent), evaluated piecewise by cubic
// Hermite interpolation. Outside the keys the curve holds the first or last value.

#include <vector>

namespace kiosa {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  /// A flat curve of `value` between t0 and t1.
  static AnimationCurve constant(float t0, float t1, float value);
  /// An S-shaped curve from (t0, v0) to (t1, v1) with zero slopes at both ends.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  /// The value at `time`; 0 for a curve without keys.
  float evaluate(float time) const;

  /// Adds a key; a key at the same time as an existing one replaces it. Returns its index.
  int addKey(Keyframe key);
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
  void removeKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces the keys (any order; kept sorted by time).
  void setKeys(std::vector<Keyframe> keys) { keys_ = std::move(keys); sortKeys(); }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void sortKeys();
  std::vector<Keyframe> keys_;
};

}  // namespace kiosa
