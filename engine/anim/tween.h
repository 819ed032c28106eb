#pragma once
// One running tween: time keeping (delay, duration, loops, pause), easing and callbacks. What it
// moves is its driver. A tween belongs to an owner node (and, for component targets, to that
// component) and ends silently, without callbacks, when either is destroyed.
//
// Tweens are made by TweenManager. The reference a factory returns is for configuring the tween
// at once; keep id() to reach the tween later.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween_driver.h"
#include "engine/core/object.h"

namespace kiosa {

class SceneObject;
class Component;

using TweenId = uint64_t;

enum class LoopType {
  Restart,      // every loop runs from start to end
  Yoyo,         // odd loops run back from end to start
  Incremental,  // every loop continues from where the last one ended
};

enum class TweenTime {
  Game,  // scaled time: halts at time scale 0
  Real,  // unscaled time
};

class Tween {
 public:
  Tween(TweenId id, Handle<SceneObject> owner, Handle<Component> component,
        std::unique_ptr<TweenDriver> driver, float duration);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenId id() const { return id_; }

  Tween& setEase(Ease ease);
  Tween& setEase(EaseFunction ease);
  Tween& setEase(AnimationCurve curve);
  /// Seconds before the tween begins; the start value is read when it begins.
  Tween& setDelay(float seconds);
  /// `loops` plays in all; negative plays forever; 0 counts as 1.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& setTime(TweenTime time);
  Tween& setRealTime(bool realTime = true) { return setTime(realTime ? TweenTime::Real : TweenTime::Game); }
  /// The target is an offset from the start value.
  Tween& setRelative(bool relative = true);
  /// The duration given at creation is a speed in units (or degrees) per second.
  Tween& setSpeedBased(bool speedBased = true);
  /// false: a completed tween stays, holding its end, until it is restarted or killed.
  Tween& setAutoKill(bool autoKill);
  Tween& setPaused(bool paused);
  /// Called after every application of a value.
  Tween& onUpdate(std::function<void()> callback);
  /// Called once when the tween reaches its end (or is killed with completion).
  Tween& onComplete(std::function<void()> callback);

  bool isPaused() const { return paused_; }
  bool isComplete() const { return finished_; }
  bool isKilled() const { return killed_; }
  bool isPlaying() const { return !paused_ && !finished_ && !killed_; }
  bool usesRealTime() const { return time_ == TweenTime::Real; }
  /// Seconds; for a speed-based tween this is known once it has begun.
  float duration() const { return duration_; }
  /// Seconds played within the current loop.
  float elapsed() const { return position_; }
  int completedLoops() const { return loopsDone_; }
  Handle<SceneObject> owner() const { return owner_; }
  /// True while the owner node (and the target component, if any) exists and is not being destroyed.
  bool targetAlive() const;
  /// True when `id` is the owner node's or the target component's.
  bool belongsTo(ObjectId id) const { return owner_.id() == id || (component_.id() && component_.id() == id); }

 private:
  friend class TweenManager;
  /// Moves time on by dt seconds; applies the value and fires callbacks.
  void advance(float dt);
  /// Jumps to the end and fires the completion; the tween is then killed.
  void complete();
  /// Back to the start value and the beginning of the delay; false if the tween was killed.
  bool restart();
  void kill() { killed_ = true; }

  void begin();
  void applyAt(float fraction, int loop);
  void finish();
  float eased(float t) const;
  int lastLoop() const { return loops_ < 0 ? loopsDone_ : loops_ - 1; }

  TweenId id_;
  Handle<SceneObject> owner_;
  Handle<Component> component_;
  std::unique_ptr<TweenDriver> driver_;
  Ease ease_ = Ease::Linear;
  EaseFunction customEase_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  float duration_;
  float speed_ = 0;
  float delay_ = 0;
  float delayLeft_ = 0;
  float position_ = 0;
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  TweenTime time_ = TweenTime::Game;
  bool speedBased_ = false;
  bool autoKill_ = true;
  bool paused_ = false;
  bool begun_ = false;
  bool finished_ = false;
  bool killed_ = false;
};

}  // namespace kiosa
