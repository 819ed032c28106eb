#include "engine/anim/tween_driver.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace kiosa {

void RotationDriver::capture() {
  start_ = target_->localRotation();
  Quat delta = (relative_ ? to_ : to_.normalized() * start_.inverse()).normalized();
  if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  const float w = std::clamp(delta.w, -1.0f, 1.0f);
  const float sinHalf = std::sqrt(std::max(0.0f, 1 - w * w));
  angle_ = 2 * std::acos(w) * kRad2Deg;
  axis_ = sinHalf > 1e-6f ? Vec3{delta.x / sinHalf, delta.y / sinHalf, delta.z / sinHalf} : Vec3::up();
}

void RotationDriver::apply(const TweenStep& step) {
  const float turns = step.progress + static_cast<float>(step.increments);
  target_->setLocalRotation(Quat::angleAxis(angle_ * turns, axis_) * start_);
}

void PathDriver::capture() {
  Transform& t = *target_;
  const Vec3 start = options_.space == PathSpace::World ? t.position() : t.localPosition();
  std::vector<Vec3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  for (const Vec3& w : waypoints_) points.push_back(relative_ ? start + w : w);
  curve_ = PathCurve(points, options_.mode);
}

void PathDriver::apply(const TweenStep& step) {
  Transform& t = *target_;
  const auto& points = curve_.points();
  const Vec3 loopOffset = (points.back() - points.front()) * static_cast<float>(step.increments);
  const float fraction = std::clamp(step.progress, 0.0f, 1.0f);
  const Vec3 p = curve_.pointAt(fraction) + loopOffset;
  const bool world = options_.space == PathSpace::World;
  if (world) t.setPosition(p);
  else t.setLocalPosition(p);
  if (!options_.orientToPath) return;
  Vec3 direction = curve_.directionAt(fraction);
  if (step.reversed) direction = -direction;
  if (direction.sqrLength() < 1e-12f) return;
  const Quat facing = Quat::lookRotation(direction, options_.up);
  if (world) t.setRotation(facing);
  else t.setLocalRotation(facing);
}

}  // namespace kiosa
