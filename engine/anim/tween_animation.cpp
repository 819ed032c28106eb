/*
 * Turns authored settings into a tween that TweenManager runs, and remembers only the tween's id.
 * CreateTween replaces the previous tween, and the other controls pass the id to the manager. On
 * completion, a method of the chosen target is called by name through the type registry.
 */
#include "engine/anim/tween_animation.h"

#include <cmath>
#include <numbers>

#include "engine/anim/tween_manager.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/rt/registry.h"

namespace kiosa {
namespace {

// Null when no player is current, which lets Kill and the other controls do nothing instead of
// failing.
TweenManager* Manager() {
  Player* player = Player::currentOrNull();
  return player ? &TweenManager::of(*player) : nullptr;
}

/// The punch at `t` (0 to 1) of its duration: `vibrato` swings whose size falls to 0.
float PunchAt(float t, int vibrato) {
  const float swings = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  // Each swing is half a sine wave. With vibrato 2, t = 0.25 gives sin(pi / 2) * 0.75 = 0.75, and
  // t = 1 gives 0, so the rotation ends where it began.
  return std::sin(t * swings * std::numbers::pi_v<float>) * (1 - t);
}

}  // namespace

void TweenAnimation::start() {
  if (autoPlay) CreateTween();
}

void TweenAnimation::onDestroy() { Kill(); }

bool TweenAnimation::hasTween() const {
  TweenManager* manager = Manager();
  return tween_ != 0 && manager && manager->isActive(tween_);
}

// The caller must have checked that Manager() is not null. Relative targets are fixed here from
// the current value, so movement during the delay does not shift them.
Tween& TweenAnimation::make() {
  TweenManager& manager = *Manager();
  Transform& t = transform();
  switch (animationType) {
    case Rotate:
      from_ = t.localEulerAngles();
      return manager.rotate(t, isRelative ? from_ + endValue : endValue, duration);
    case Scale:
      from_ = t.localScale();
      return manager.scale(t, isRelative ? from_ + endValue : endValue, duration);
    case Punch: {
      from_ = t.localEulerAngles();
      // The setter holds a handle and copies of the values, so it copes with a destroyed transform
      // and ignores later edits to the fields.
      Handle<Transform> target(t);
      const Vec3 from = from_, punch = endValue;
      const int swings = vibrato;
      return manager.value<float>(
          *this, [] { return 0.0f; },
          [target, from, punch, swings](float progress) {
            if (Transform* tr = target.get()) tr->setLocalEulerAngles(from + punch * PunchAt(progress, swings));
          },
          1.0f, duration);
    }
    case Move:
    default:
      from_ = t.localPosition();
      return manager.move(t, isRelative ? from_ + endValue : endValue, duration);
  }
}

void TweenAnimation::CreateTween() {
  if (!Manager()) return;
  // Without this the old tween would keep driving the transform with no id left to stop it.
  Kill();
  Tween& tween = make();
  // Auto-kill is off so that a completed tween can be restarted. An easeType outside the enum runs
  // as linear.
  tween.setEase(static_cast<Ease>(easeType))
      .setDelay(delay)
      .setLoops(loops, static_cast<LoopType>(loopType))
      .setRealTime(isIndependentUpdate)
      .setAutoKill(false)
      .setPaused(!autoPlay);
  // PunchAt already shapes the motion, so progress must run evenly.
  if (animationType == Punch) tween.setEase(Ease::Linear);
  // The callback holds a handle instead of this, since the component may be gone when it fires.
  Handle<TweenAnimation> self(this);
  tween.onComplete([self] {
    if (TweenAnimation* anim = self.get()) anim->completed();
  });
  tween_ = tween.id();
}

void TweenAnimation::Restart() {
  TweenManager* manager = Manager();
  if (!manager || !hasTween()) return;
  manager->restart(tween_);
  manager->play(tween_);
}

void TweenAnimation::Pause() {
  if (TweenManager* manager = Manager(); manager && tween_) manager->pause(tween_);
}

void TweenAnimation::Play() {
  if (TweenManager* manager = Manager(); manager && tween_) manager->play(tween_);
}

void TweenAnimation::Kill() {
  if (TweenManager* manager = Manager(); manager && tween_) manager->kill(tween_);
  // Zero means no tween, so later Pause, Play and Restart calls are ignored.
  tween_ = 0;
}

void TweenAnimation::completed() {
  Component* target = onCompleteTarget.get();
  // Having no target or no method name is a normal setup, so nothing is logged; an unregistered
  // target class is reported below.
  if (!target || onCompleteMethod.empty()) return;
  const rt::Registry& registry = rt::registry();
  const rt::ObjectRef ref = registry.ref(rt::Value(onCompleteTarget));
  if (!ref) {
    Log::error("TweenAnimation: the completion target of '" + gameObject().name() + "' is not a registered class");
    return;
  }
  registry.invoke(ref, onCompleteMethod, {});
}

}  // namespace kiosa
