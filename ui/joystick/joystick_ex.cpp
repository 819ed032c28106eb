/*
 * Replays the joystick's output later and smoothed. Each update() queues the current non-zero
 * output with a due time, takes at most one due record from the front, turns curDir_ toward it and
 * eases curSpeed_ toward its length. Direction and speed are kept apart, so when no record is due
 * the speed falls while the direction stays.
 */
#include "ui/joystick/joystick_ex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "kernel/utils/t_ease.h"
#include "ui/joystick/joystick.h"
#include "ui/joystick/joystick_math.h"

namespace Zun {

using kiosa::Vec2;
namespace math = JoystickMath;

namespace {

kiosa::Handle<JoystickEx>& LatestInstance() {
  static kiosa::Handle<JoystickEx> latest;
  return latest;
}

// A speed of 5 at a 0.02 s frame gives 0.1; the clamp keeps a long frame from overshooting the
// target.
float EaseFraction(const EaseConfig& ease, float frameTime) {
  return std::clamp(ease.easeSpeed * frameTime, 0.0f, 1.0f);
}

/// `degrees` wrapped into [0, 360], then taken into (-180, 180].
float ShorterTurn(float degrees) {
  // A difference of -340 wraps to 20 and stays 20, while 270 becomes -90.
  float wrapped = std::clamp(degrees - std::floor(degrees / 360.0f) * 360.0f, 0.0f, 360.0f);
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

}  // namespace

JoystickEx* JoystickEx::instance() { return LatestInstance().get(); }

void JoystickEx::ResetInstance() { LatestInstance().reset(); }

JoystickEx& JoystickEx::SetDelay(float value) {
  delay = value;
  return *this;
}

void JoystickEx::awake() {
  LatestInstance() = this;
  if (!joystick) joystick = getComponent<Joystick>();
}

void JoystickEx::update() {
  const kiosa::FrameTime& time = kiosa::Player::current().time();
  if (const Joystick* source = joystick.get(); source && source->outputVec().sqrLength() != 0)
    lInputRecords.push_back({source->outputVec(), time.time + delay});

  Vec2 target;
  // The comparison is strict, so even with a zero delay a record queued in this frame waits for a
  // later one.
  if (!lInputRecords.empty() && lInputRecords.front().delayTimeStamp < time.time) {
    target = lInputRecords.front().value;
    EaseDirectionToward(target, EaseFraction(dirEaseConfig, time.deltaTime));
    lInputRecords.pop_front();
  }

  const float targetSpeed = target.length();
  const TEase::EaseType type = targetSpeed != 0 ? speedEaseConfig.easeStart : speedEaseConfig.easeEnd;
  curSpeed_ = TEase::DoEaseMotion(curSpeed_, targetSpeed, EaseFraction(speedEaseConfig, time.deltaTime), type);
  outputVec_ = curDir_ * curSpeed_;
}

void JoystickEx::EaseDirectionToward(Vec2 target, float fraction) {
  // Clockwise angles from up: the current direction's is -a1, the turn toward the target is
  // a1 - a2, taken the shorter way round.
  const float a1 = math::SignedAngleFromUp(curDir_);
  const float a2 = math::SignedAngleFromUp(target);
  const float turn = ShorterTurn(a1 - a2);
  // From 170 to 190 degrees clockwise, a1 is -170 and a2 is 170, so the turn is 20 and the easing
  // runs from 170 to 190.
  const float angle = TEase::DoEaseMotion(-a1, turn - a1, fraction, dirEaseConfig.easeStart);
  curDir_ = math::Unit(math::DirectionFromUp(angle));
}

}  // namespace Zun
