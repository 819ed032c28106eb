#pragma once
// Easing curves: each maps a time (normally 0 to 1, not clamped unless noted) to a value between
// a start and an end. DoEaseMotion picks one by EaseType; every curve is also callable by name.
// All arithmetic is single precision.

#include <cstdint>

#include "engine/core/math.h"

namespace Zun {

class TEase {
 public:
  enum class EaseType : int32_t {
    None = 0,
    linear,
    clerp,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
  };

  /// The curve of `easeType`; `None` and values outside the enumeration give `end`.
  static float DoEaseMotion(float start, float end, float value, EaseType easeType);

  /// Clamps the time to [0, 1].
  static float linear(float start, float end, float value);
  /// Angles in degrees, the shorter way around the circle.
  static float clerp(float start, float end, float value);
  /// Overshoots and settles; clamps the time to [0, 1].
  static float spring(float start, float end, float value);
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  /// The exponential curves have no end-point cases: time 0 gives start + change / 1024.
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  /// The elastic curves use the period 0.3 and the phase 0.075, the in-out form included.
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);

  /// A decaying shake: 0 at exactly 0 and 1.
  static float punch(float amplitude, float value);

  /// The straight line from start to end at t clamped to [0, 1], raised in y by an arc of
  /// `height` at its middle (the arc uses t unclamped).
  static kiosa::Vec3 Parabola(kiosa::Vec3 start, kiosa::Vec3 end, float height, float t);
  static kiosa::Vec2 Parabola(kiosa::Vec2 start, kiosa::Vec2 end, float height, float t);
};

}  // namespace Zun
