/*
 * Builds, edits and evaluates a curve made of keys. Each way of changing the keys keeps them
 * finite in time and value and strictly ascending in time: the constructor and setKeys go through
 * sortKeys, while addKey finds the right place itself. evaluate depends on this, both for its
 * binary search and for dividing by the distance between two keys. Tangents are not checked, and
 * an infinite one has a meaning of its own there.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace kiosa {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sortKeys(); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below, so the curve becomes a single key holding the end
  // value.
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

void AnimationCurve::sortKeys() {
  std::vector<Keyframe> valid;
  valid.reserve(keys_.size());
  for (const Keyframe& k : keys_) {
    // A NaN time would also break the ordering that the sort relies on.
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
      Log::warning("AnimationCurve: ignored a key with a non-finite time or value");
      continue;
    }
    valid.push_back(k);
  }
  // The sort has to be stable: keys of equal time stay in the order given, which the merge below
  // needs to let the later one win.
  std::stable_sort(valid.begin(), valid.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Keys sharing a time: the later one given wins.
  std::vector<Keyframe> unique;
  unique.reserve(valid.size());
  for (const Keyframe& k : valid) {
    if (!unique.empty() && unique.back().time == k.time) unique.back() = k;
    else unique.push_back(k);
  }
  keys_ = std::move(unique);
}

int AnimationCurve::addKey(Keyframe key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
    Log::warning("AnimationCurve.addKey: ignored a key with a non-finite time or value");
    return -1;
  }
  // Finds the first key not earlier than the new one, which is either the key to replace or the
  // place to insert before.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::removeKey(int index) {
  if (index < 0 || index >= length()) {
    Log::warning("AnimationCurve.removeKey: index " + std::to_string(index) + " is out of range");
    return;
  }
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last key, so `next` has a key
  // before it and is never the end.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights for the two values and two slopes. At s = 0.5 they are 0.5, 0.125, 0.5 and
  // -0.125, so easeInOut(0, 0, 1, 10) gives 5 at time 0.5. Slopes are per unit of time, hence
  // their factor dt in the result.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Infinite tangents make a step: hold the left key's value.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace kiosa
