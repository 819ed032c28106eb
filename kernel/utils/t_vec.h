#pragma once
// Vector helpers: rotation about a point, Bezier points, 2-D rotation, a direction turned by
// Euler angles, and the circle on which a closed chain of chords lies. Single precision.

#include <vector>

#include "engine/core/math.h"

namespace Zun {

class TVec {
 public:
  /// The most passes GetCircleRadiusByLines makes before it gives up.
  static constexpr int kMaxCirclePasses = 64;

  /// `position` turned by `angle` degrees about `axis` through `center`; a zero axis turns nothing.
  static kiosa::Vec3 RotateRound(kiosa::Vec3 position, kiosa::Vec3 center, kiosa::Vec3 axis, float angle);

  /// Bezier points by repeated interpolation; t is not clamped.
  static kiosa::Vec3 Bezier_2(kiosa::Vec3 p0, kiosa::Vec3 p1, kiosa::Vec3 p2, float t);
  static kiosa::Vec3 Bezier_3(kiosa::Vec3 p0, kiosa::Vec3 p1, kiosa::Vec3 p2, kiosa::Vec3 p3, float t);

  /// Counter-clockwise rotation by `radians`.
  static kiosa::Vec2 rotateSelf(kiosa::Vec2 vector2, float radians);

  /// `startDir` turned by the negated Euler angles of `rotateVal` (degrees): about X, then Z,
  /// then Y. Positive z angles turn clockwise in the x-y plane.
  static kiosa::Vec3 GetDirByRotate(kiosa::Vec3 startDir, kiosa::Vec3 rotateVal);

  /// The sum of the central angles (degrees) of the chords on a circle of `fRadius`, each angle
  /// appended to `lAngle` when given. A chord about as long as the diameter, or a sum above 360,
  /// logs an error and gives 0.
  static float GetCircleAngleByLines(const std::vector<float>& lLine, float fRadius, std::vector<float>* lAngle);

  /// The radius of the circle on which the chords, laid end to end, close; `lAngle` receives the
  /// chords' angles. Each pass measures the chords at a radius and solves a better one. Fewer than
  /// three chords, a longest chord not shorter than the others together, a pass that meets a
  /// chord as long as its diameter, or no answer within `maxPasses`, log an error and give 0.
  static float GetCircleRadiusByLines(const std::vector<float>& lLine, std::vector<float>* lAngle = nullptr,
                                      float fOldRadius = -1.0f, float fOffset = 0.1f,
                                      int maxPasses = kMaxCirclePasses);

  /// Whether the largest angle is at least the sum of the others: the centre lies outside the
  /// polygon of chords (or on its longest side).
  static bool IsExCircle(const std::vector<float>& lAngle);
};

}  // namespace Zun
