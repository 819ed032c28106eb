#pragma once
// A second joystick output that follows the joystick on the same object `delay` seconds of game
// time later, with its direction and speed eased: each frame the joystick's non-zero output is
// queued with its due time; at most one due record is taken per frame, turning the direction
// the shorter way toward it by the eased fraction dirEaseConfig.easeSpeed x frame time. The
// speed eases toward the taken record's length (easeStart) or toward 0 when none was taken
// (easeEnd).

#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/joystick/joystick_config.h"

namespace Zun {

class Joystick;

struct InputCmd {
  kiosa::Vec2 value;
  /// Game time, in seconds, from which the record is due.
  double delayTimeStamp = 0;
};

class JoystickEx : public kiosa::Behaviour {
 public:
  /// The follower that woke most recently, while it lives; null otherwise. Template prototypes
  /// never wake, so they never count.
  static JoystickEx* instance();
  /// Forgets the most recent follower (for tests and shutdown).
  static void ResetInstance();

  // Authored.
  float delay = 0;
  EaseConfig speedEaseConfig;
  EaseConfig dirEaseConfig;

  kiosa::Handle<Joystick> joystick;
  std::deque<InputCmd> lInputRecords;

  float curSpeed() const { return curSpeed_; }
  /// A unit vector, or zero before the first record was taken.
  kiosa::Vec2 curDir() const { return curDir_; }
  kiosa::Vec2 outputVec() const { return outputVec_; }
  JoystickEx& SetDelay(float value);

 protected:
  void awake() override;
  void update() override;

 private:
  void EaseDirectionToward(kiosa::Vec2 target, float fraction);

  float curSpeed_ = 0;
  kiosa::Vec2 curDir_;
  kiosa::Vec2 outputVec_;
};

}  // namespace Zun
