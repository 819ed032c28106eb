/*
 * Keeps a tween's clock and turns it into values for the driver. advance() uses up the delay,
 * calls begin() once to capture the start, wraps the position over loops and applies the eased
 * value before firing callbacks. finish() is the shared ending for advance() and complete(). The
 * begun, finished and killed flags decide which calls still have an effect.
 */
#include "engine/anim/tween.h"

#include <cmath>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kiosa {
namespace {

float validSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::warning(std::string("Tween: ") + what + " " + std::to_string(seconds) + " is not a time; 0 is used");
  return 0;
}

void fire(const std::function<void()>& callback, const char* where) {
  if (callback) guarded(where, callback);
}

}  // namespace

Tween::Tween(TweenId id, Handle<SceneObject> owner, Handle<Component> component,
             std::unique_ptr<TweenDriver> driver, float duration)
    : id_(id), owner_(owner), component_(component), driver_(std::move(driver)),
      duration_(validSeconds(duration, "duration")) {}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  // eased() prefers a custom function, so a leftover one would hide the named curve.
  customEase_ = nullptr;
  return *this;
}

Tween& Tween::setEase(EaseFunction ease) {
  customEase_ = std::move(ease);
  return *this;
}

Tween& Tween::setEase(AnimationCurve curve) {
  return setEase(EaseFunction([curve = std::move(curve)](float t) { return curve.evaluate(t); }));
}

Tween& Tween::setDelay(float seconds) {
  delay_ = validSeconds(seconds, "delay");
  // Once the tween has begun, a new delay is only stored and is used by the next restart.
  if (!begun_) delayLeft_ = delay_;
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::setTime(TweenTime time) {
  time_ = time;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (begun_) Log::warning("Tween.setRelative: the tween has already begun; ignored");
  else driver_->setRelative(relative);
  return *this;
}

Tween& Tween::setSpeedBased(bool speedBased) {
  if (begun_) {
    Log::warning("Tween.setSpeedBased: the tween has already begun; ignored");
  } else if (speedBased != speedBased_) {
    speedBased_ = speedBased;
    // The number given at creation moves into speed_, and duration_ holds 0 until begin() works it
    // out. Swapping only on a change keeps a repeated call from undoing this.
    std::swap(speed_, duration_);
  }
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::setPaused(bool paused) {
  paused_ = paused;
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

bool Tween::targetAlive() const {
  const SceneObject* owner = owner_.get();
  if (!owner || owner->destroyRequested()) return false;
  if (!component_.id()) return true;
  const Component* component = component_.get();
  return component && !component->destroyRequested();
}

float Tween::eased(float t) const { return customEase_ ? customEase_(t) : evaluateEase(ease_, t); }

void Tween::begin() {
  begun_ = true;
  driver_->capture();
  if (!speedBased_) return;
  if (speed_ > 0) {
    // The start is captured first, then measured: a distance of 10 at speed 4 lasts 2.5 seconds.
    duration_ = driver_->distance() / speed_;
  } else {
    Log::warning("Tween: speed " + std::to_string(speed_) + " is not positive; the tween ends at once");
    duration_ = 0;
  }
}

void Tween::applyAt(float fraction, int loop) {
  TweenStep step;
  // In an odd yoyo loop a fraction of 0.25 is eased as 0.75, so the same curve is retraced
  // backwards.
  step.reversed = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  step.progress = eased(step.reversed ? 1 - fraction : fraction);
  step.increments = loopType_ == LoopType::Incremental ? loop : 0;
  driver_->apply(step);
}

void Tween::advance(float dt) {
  if (killed_ || paused_ || finished_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The part of the step beyond the delay is kept: 0.1 s left and a step of 0.25 s start the
    // tween 0.15 s in.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  if (!begun_) begin();
  position_ += dt;
  // Must come before the loop, which would never end for an endless tween of zero duration.
  if (duration_ <= 0) return finish();
  // One long step can cross several loops. With duration 1 and endless loops, position 2.5 adds
  // two loops and leaves 0.5, with a single onUpdate.
  while (position_ >= duration_) {
    if (loops_ >= 0 && loopsDone_ + 1 >= loops_) return finish();
    position_ -= duration_;
    ++loopsDone_;
  }
  applyAt(position_ / duration_, loopsDone_);
  fire(onUpdate_, "Tween onUpdate");
}

void Tween::finish() {
  loopsDone_ = lastLoop();
  position_ = duration_;
  // The flags are set before the callbacks, so a callback sees a finished tween and its own
  // restart is not overwritten afterwards.
  finished_ = true;
  if (autoKill_) killed_ = true;
  applyAt(1, loopsDone_);
  fire(onUpdate_, "Tween onUpdate");
  fire(onComplete_, "Tween onComplete");
}

void Tween::complete() {
  if (killed_) return;
  if (!finished_) {
    if (!begun_) begin();
    delayLeft_ = 0;
    finish();
  }
  // Needed for tweens without auto-kill, which finish() leaves alive.
  killed_ = true;
}

bool Tween::restart() {
  if (killed_) return false;
  // Before begin() there is no captured start to return to. begun_ stays set, so a replay reuses
  // the first start value and duration.
  if (begun_) applyAt(0, 0);
  position_ = 0;
  loopsDone_ = 0;
  finished_ = false;
  paused_ = false;
  delayLeft_ = delay_;
  return true;
}

}  // namespace kiosa
