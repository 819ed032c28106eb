/*
 * Turns points and directions by angles, evaluates Bezier points, and finds the circle that a
 * closed chain of chords fits. The circle search is iterative: GetCircleRadiusByLines measures the
 * chords at a trial radius through MeasureChords, asks IsExCircle whether the longest chord spans
 * the larger arc, and derives the next radius until the angles add up to a full turn. The methods
 * share no state.
 */
#include "kernel/utils/t_vec.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "kernel/text/t_string.h"
#include "kernel/utils/t_math.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

constexpr float kDegPerRad = 57.295776f;
constexpr float kRadPerDeg = 3.14159265358979323846f / 180.0f;
// So large a starting radius makes the angles proportional to the chords, so the first pass splits
// the full turn by length.
constexpr float kFirstPassRadius = 1e7f;

float Sum(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.0f); }

/// The sum of the chords' central angles, or nothing (after an error line) when a chord is about
/// as long as the diameter or the angles exceed a full turn.
std::optional<float> MeasureChords(const std::vector<float>& lLine, float fRadius, std::vector<float>* lAngle) {
  float sum = 0.0f;
  for (float line : lLine) {
    float q = (line * 0.5f) / fRadius;
    // Above a ratio of 1 the arcsine is NaN, so the test stops just short of it. A chord of 10
    // needs a radius slightly above 5.
    if (q > 1.0f - 0.001f) {
      zun::log()->Error("zun.TVec.GetCircleAngleByLines:弧线直径小于格子范围，请将半径调大或者格子范围变小");
      return std::nullopt;
    }
    float angle = 2.0f * std::asin(q) * kDegPerRad;
    // Angles are appended, not replaced, so a caller that measures again must clear the list
    // first.
    if (lAngle) lAngle->push_back(angle);
    sum += angle;
  }
  if (sum - 360.0f > 0.001f) {
    zun::log()->Error("zun.TVec.GetCircleAngleByLines:总度数超过360度了，请将弧线半径调大");
    return std::nullopt;
  }
  return sum;
}

}  // namespace

kiosa::Vec3 TVec::RotateRound(kiosa::Vec3 position, kiosa::Vec3 center, kiosa::Vec3 axis, float angle) {
  kiosa::Vec3 k = axis.normalized();
  if (k == kiosa::Vec3::zero()) return position;
  kiosa::Vec3 v = position - center;
  float theta = angle * kRadPerDeg;
  float c = std::cos(theta), s = std::sin(theta);
  // Rodrigues' formula, which needs k at unit length. The offset (1,0,0) turned 90 degrees about z
  // has c = 0 and s = 1, which leaves the cross product (0,1,0).
  kiosa::Vec3 rotated = v * c + kiosa::Vec3::cross(k, v) * s + k * (kiosa::Vec3::dot(k, v) * (1.0f - c));
  return center + rotated;
}

kiosa::Vec3 TVec::Bezier_2(kiosa::Vec3 p0, kiosa::Vec3 p1, kiosa::Vec3 p2, float t) {
  float u = 1.0f - t;
  return (p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t;
}

kiosa::Vec3 TVec::Bezier_3(kiosa::Vec3 p0, kiosa::Vec3 p1, kiosa::Vec3 p2, kiosa::Vec3 p3, float t) {
  float u = 1.0f - t;
  kiosa::Vec3 a = p0 * u + p1 * t;
  kiosa::Vec3 b = p1 * u + p2 * t;
  kiosa::Vec3 d = p2 * u + p3 * t;
  return (a * u + b * t) * u + (b * u + d * t) * t;
}

kiosa::Vec2 TVec::rotateSelf(kiosa::Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

kiosa::Vec3 TVec::GetDirByRotate(kiosa::Vec3 d, kiosa::Vec3 rotateVal) {
  float alpha = -rotateVal.x * kRadPerDeg;
  float gamma = -rotateVal.z * kRadPerDeg;
  float beta = -rotateVal.y * kRadPerDeg;
  // Each turn works on the result of the one before, so the order matters. With only z = 90 set,
  // (1,0,0) becomes (0,-1,0).
  float y1 = d.y * std::cos(alpha) - d.z * std::sin(alpha);
  float z1 = d.y * std::sin(alpha) + d.z * std::cos(alpha);
  float x2 = d.x * std::cos(gamma) - y1 * std::sin(gamma);
  float y2 = d.x * std::sin(gamma) + y1 * std::cos(gamma);
  return {x2 * std::cos(beta) + z1 * std::sin(beta), y2, z1 * std::cos(beta) - x2 * std::sin(beta)};
}

float TVec::GetCircleAngleByLines(const std::vector<float>& lLine, float fRadius, std::vector<float>* lAngle) {
  return MeasureChords(lLine, fRadius, lAngle).value_or(0.0f);
}

bool TVec::IsExCircle(const std::vector<float>& lAngle) {
  int largest = TMath::GetMaxIdxByList(lAngle);
  if (largest < 0) return false;
  float others = Sum(lAngle) - lAngle[static_cast<std::size_t>(largest)];
  // The 0.001 absorbs rounding when the two sides are equal, as with 180 against 90 + 90.
  return lAngle[static_cast<std::size_t>(largest)] >= others - 0.001f;
}

float TVec::GetCircleRadiusByLines(const std::vector<float>& lLine, std::vector<float>* lAngle, float fOldRadius,
                                   float fOffset, int maxPasses) {
  std::vector<float> ownAngles;
  // Angles and chords are paired by index, so a list passed in must be empty.
  std::vector<float>& angles = lAngle ? *lAngle : ownAngles;
  if (lLine.size() < 3) {
    zun::log()->Error("zun.TVec.GetCircleRadiusByLines:线段个数小于3个，不能形成圆！！！");
    return 0.0f;
  }
  // A chain closes on a circle only when its longest chord is shorter than the others together.
  float longest = *std::max_element(lLine.begin(), lLine.end());
  if (longest >= Sum(lLine) - longest) {
    zun::log()->Error("zun.TVec.GetCircleRadiusByLines: the longest chord is not shorter than the others together");
    return 0.0f;
  }
  float radius = fOldRadius;
  float tolerance = fOffset;
  for (int pass = 0; pass < maxPasses; ++pass) {
    bool firstPass = radius == -1.0f;
    if (firstPass) radius = kFirstPassRadius;
    std::optional<float> measured = MeasureChords(lLine, radius, &angles);
    if (!measured || std::isnan(*measured)) return 0.0f;  // a failed measure has logged why
    float sum = *measured;
    // First-pass angles are far smaller than the 0.001 slack in IsExCircle, which would then
    // answer true for an ordinary chain such as 3, 4, 5.
    if (!firstPass && IsExCircle(angles)) {
      auto largest = static_cast<std::size_t>(TMath::GetMaxIdxByList(angles));
      // The arcsine gives the smaller arc, but with the centre outside the polygon the longest
      // chord spans the larger one. Angles 100, 40, 50 become 260, 40, 50, with a sum of 350.
      angles[largest] = 360.0f - angles[largest];
      sum = Sum(angles);
    }
    // Returning before the clear below leaves the accepted radius's angles in lAngle.
    if (TMath::CompareFloat(sum, 360.0f, tolerance) == 0.0f) return radius;
    float next = 0.0f;
    for (std::size_t i = 0; i < lLine.size(); ++i) {
      // Scales the angles to a full turn and takes the largest radius that a chord then asks for,
      // which is at least half of each chord. From the first pass, chords 3, 4, 5 get half angles
      // 45, 60, 75 and radii 2.12, 2.31, 2.59, so 2.59 is tried next.
      float halfAngle = (360.0f / sum) * (angles[i] * 0.5f) * kRadPerDeg;
      next = std::max(next, (lLine[i] * 0.5f) / std::sin(halfAngle));
    }
    angles.clear();
    radius = next;
    // The caller's fOffset applies to the first pass only.
    tolerance = 0.1f;
  }
  zun::log()->Error(TString::format("zun.TVec.GetCircleRadiusByLines: no radius found within {0} passes", maxPasses));
  return 0.0f;
}

}  // namespace Zun
