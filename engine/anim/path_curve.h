#pragma once
// A path through points, straight between them or a Catmull-Rom spline through them, walked by
// distance: pointAt(0.5) is half-way along the path's length.

#include <vector>

#include "engine/core/math.h"

namespace kiosa {

enum class PathMode { Linear, CatmullRom };

class PathCurve {
 public:
  /// Consecutive duplicate points are merged.
  PathCurve(const std::vector<Vec3>& points, PathMode mode);

  float length() const { return distances_.empty() ? 0 : distances_.back(); }
  /// The point at `fraction` of the length; the fraction is clamped to [0, 1].
  Vec3 pointAt(float fraction) const;
  /// The unit direction of travel at `fraction` of the length (zero for a single point).
  Vec3 directionAt(float fraction) const;
  const std::vector<Vec3>& points() const { return points_; }

 private:
  struct Location {
    int segment;
    float s;  // parameter within the segment, 0..1
  };
  Location locate(float fraction) const;
  Vec3 segmentPoint(int segment, float s) const;
  Vec3 segmentDerivative(int segment, float s) const;
  Vec3 control(int index) const;  // points with mirrored ends for the spline
  int segmentCount() const { return static_cast<int>(points_.size()) - 1; }

  std::vector<Vec3> points_;
  PathMode mode_;
  int samplesPerSegment_;
  std::vector<float> distances_;  // cumulative length at each sample, from 0
};

}  // namespace kiosa
