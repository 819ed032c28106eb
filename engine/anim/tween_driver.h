#pragma once
// What a tween moves. A driver reads its start value when the tween begins and applies the
// tween's progress afterwards; the tween itself only keeps time. Drivers never check that their
// target lives: the tween does that before every call.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/path_curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kiosa {

class Transform;

/// One application of a tween's progress.
struct TweenStep {
  float progress = 0;  // eased, usually 0..1 (Back and Elastic leave it)
  int increments = 0;  // whole start-to-end distances added by incremental loops
  bool reversed = false;  // travelling from end to start (a yoyo's way back)
};

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  /// Reads the start value; called once, when the tween's delay has passed.
  virtual void capture() = 0;
  virtual void apply(const TweenStep& step) = 0;
  /// The target is an offset from the start value instead of an absolute value.
  virtual void setRelative(bool relative) { relative_ = relative; }
  /// The distance from start to end (after capture), for tweens timed by speed.
  virtual float distance() const { return 0; }

 protected:
  bool relative_ = false;
};

namespace tween_values {
inline float add(float a, float b) { return a + b; }
inline Vec3 add(Vec3 a, Vec3 b) { return a + b; }
inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }
inline float distance(float a, float b) { return std::fabs(b - a); }
inline float distance(Vec3 a, Vec3 b) { return Vec3::distance(a, b); }
inline float distance(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}
}  // namespace tween_values

/// Interpolates a value read and written through callbacks, component by component.
template <class V>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<V()> get, std::function<void(V)> set, V to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}

  void capture() override {
    start_ = get_();
    end_ = relative_ ? tween_values::add(start_, to_) : to_;
  }
  void apply(const TweenStep& step) override {
    set_(tween_values::mix(start_, end_, step.progress + static_cast<float>(step.increments)));
  }
  float distance() const override { return tween_values::distance(start_, end_); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V to_, start_{}, end_{};
};

/// Turns a local rotation the shorter way round towards a target rotation.
class RotationDriver final : public TweenDriver {
 public:
  RotationDriver(Handle<Transform> target, Quat to) : target_(target), to_(to) {}
  void capture() override;
  void apply(const TweenStep& step) override;
  float distance() const override { return angle_; }

 private:
  Handle<Transform> target_;
  Quat to_, start_;
  Vec3 axis_ = Vec3::up();
  float angle_ = 0;  // degrees
};

enum class PathSpace { Local, World };

struct PathOptions {
  PathMode mode = PathMode::Linear;
  PathSpace space = PathSpace::Local;
  /// Turns the node to face its direction of travel.
  bool orientToPath = false;
  Vec3 up = Vec3::up();
};

/// Walks a node from where it stands through the waypoints, at constant speed along the path.
class PathDriver final : public TweenDriver {
 public:
  PathDriver(Handle<Transform> target, std::vector<Vec3> waypoints, PathOptions options)
      : target_(target), waypoints_(std::move(waypoints)), options_(options) {}
  void capture() override;
  void apply(const TweenStep& step) override;
  float distance() const override { return curve_.length(); }

 private:
  Handle<Transform> target_;
  std::vector<Vec3> waypoints_;
  PathOptions options_;
  PathCurve curve_{{}, PathMode::Linear};
};

/// Moves nothing: delayed calls.
class IdleDriver final : public TweenDriver {
 public:
  void capture() override {}
  void apply(const TweenStep&) override {}
};

}  // namespace kiosa
