/*
 * Walks a path at even speed by measuring it first. The constructor drops repeated points, samples
 * each segment and stores the running length at each sample. locate() searches that table to turn
 * a fraction of the length into a segment and a local parameter, which pointAt and directionAt
 * then evaluate. The table is built once and belongs to the stored points and mode, so changing
 * either would require rebuilding it.
 */
#include "engine/anim/path_curve.h"

#include <algorithm>

namespace kiosa {
namespace {
// Lengths are sums of straight chords, so a higher count measures bends more closely and enlarges
// the table. Linear segments need one sample to be exact.
constexpr int kSplineSamples = 16;
}

PathCurve::PathCurve(const std::vector<Vec3>& points, PathMode mode)
    : mode_(mode), samplesPerSegment_(mode == PathMode::Linear ? 1 : kSplineSamples) {
  points_.reserve(points.size());
  for (const Vec3& p : points)
    if (points_.empty() || !(points_.back() == p)) points_.push_back(p);
  if (points_.empty()) return;
  const int samples = std::max(segmentCount(), 0) * samplesPerSegment_;
  distances_.reserve(samples + 1);
  distances_.push_back(0);
  Vec3 previous = points_.front();
  for (int i = 1; i <= samples; ++i) {
    // Sample 16 of a spline is segment 0 at s = 1, and sample 17 is segment 1 at s = 1/16.
    const int segment = (i - 1) / samplesPerSegment_;
    const float s = static_cast<float>(i - segment * samplesPerSegment_) / samplesPerSegment_;
    const Vec3 p = segmentPoint(segment, s);
    distances_.push_back(distances_.back() + Vec3::distance(previous, p));
    previous = p;
  }
}

// Needs at least two points. A neighbour beyond an end is the inner point reflected through the
// end point: for points at 0 and 10, index -1 gives -10.
Vec3 PathCurve::control(int index) const {
  const int last = static_cast<int>(points_.size()) - 1;
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index > last) return points_[last] * 2.0f - points_[last - 1];
  return points_[index];
}

Vec3 PathCurve::segmentPoint(int segment, float s) const {
  const Vec3 p1 = points_[segment], p2 = points_[segment + 1];
  if (mode_ == PathMode::Linear) return Vec3::lerp(p1, p2, s);
  const Vec3 p0 = control(segment - 1), p3 = control(segment + 2);
  const float s2 = s * s, s3 = s2 * s;
  return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) * 0.5f;
}

// The derivative of segmentPoint by s. Its length varies, so directionAt normalizes it; a change
// to one polynomial must be made in both.
Vec3 PathCurve::segmentDerivative(int segment, float s) const {
  const Vec3 p1 = points_[segment], p2 = points_[segment + 1];
  if (mode_ == PathMode::Linear) return p2 - p1;
  const Vec3 p0 = control(segment - 1), p3 = control(segment + 2);
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2 * s) +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3 * s * s)) * 0.5f;
}

PathCurve::Location PathCurve::locate(float fraction) const {
  const float total = length();
  // A NaN fraction also lands here. Handling both ends first leaves the search an entry beyond d.
  if (!(fraction > 0) || total <= 0) return {0, 0};
  if (fraction >= 1) return {segmentCount() - 1, 1};
  const float d = fraction * total;
  const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  const int sample = static_cast<int>(it - distances_.begin()) - 1;
  const float span = distances_[sample + 1] - distances_[sample];
  const float u = span > 0 ? (d - distances_[sample]) / span : 0;
  // With 16 samples per segment, sample 20 and u = 0.5 give 20.5 / 16 = 1.28125: segment 1, s =
  // 0.28125. The min below catches rounding up to the segment count.
  const float global = (sample + u) / samplesPerSegment_;
  const int segment = std::min(static_cast<int>(global), segmentCount() - 1);
  return {segment, global - static_cast<float>(segment)};
}

Vec3 PathCurve::pointAt(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  const Location at = locate(fraction);
  return segmentPoint(at.segment, at.s);
}

Vec3 PathCurve::directionAt(float fraction) const {
  if (points_.size() < 2) return {};
  const Location at = locate(fraction);
  return segmentDerivative(at.segment, at.s).normalized();
}

}  // namespace kiosa
