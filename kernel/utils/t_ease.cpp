/*
 * Computes easing curves as pure functions of a start, an end and a time, with no state between
 * calls. DoEaseMotion turns an EaseType into a table index and calls the curve found there. Most
 * in-out forms double the time to h and join two half-size pieces that meet at the midpoint of the
 * change. The bounce and elastic families share the helpers Bounce and ElasticWave, while punch
 * and Parabola stand apart from the table.
 */
#include "kernel/utils/t_ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Zun {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, so ElasticWave(0) is sin(-pi/2) = -1. The elastic curves rely on that
// to join their ends and halves; changing the period means changing this too.
constexpr float kElasticPhase = 0.075f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Exp2(float x) { return std::pow(2.0f, x); }
float ElasticWave(float g) { return std::sin((g - kElasticPhase) * (2.0f * kPi) / kElasticPeriod); }

/// The bounce shape: four parabolic arcs meeting 1 at x = 1.
float Bounce(float x) {
  // 7.5625 is 2.75 squared, so the first arc reaches 1 at x = 1 / 2.75. Each later arc is shifted
  // and lifted to start at 1 where the previous one ends: the second begins with 0.25 + 0.75, the
  // third with 0.0625 + 0.9375.
  constexpr float k = 7.5625f;
  if (x < 1.0f / 2.75f) return k * x * x;
  if (x < 2.0f / 2.75f) {
    x -= 1.5f / 2.75f;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return k * x * x + 0.984375f;
}

}  // namespace

float TEase::DoEaseMotion(float start, float end, float value, EaseType easeType) {
  using F = float (*)(float, float, float);
  // Indexed by the numeric value of EaseType, so the order must match the enumeration exactly; a
  // new curve needs its entry at the same position in both.
  static constexpr F kCurves[] = {
      nullptr,         &TEase::linear,         &TEase::clerp,          &TEase::spring,
      &easeInQuad,     &easeOutQuad,           &easeInOutQuad,         &easeInCubic,
      &easeOutCubic,   &easeInOutCubic,        &easeInQuart,           &easeOutQuart,
      &easeInOutQuart, &easeInQuint,           &easeOutQuint,          &easeInOutQuint,
      &easeInSine,     &easeOutSine,           &easeInOutSine,         &easeInExpo,
      &easeOutExpo,    &easeInOutExpo,         &easeInCirc,            &easeOutCirc,
      &easeInOutCirc,  &easeInBounce,          &easeOutBounce,         &easeInOutBounce,
      &easeInBack,     &easeOutBack,           &easeInOutBack,         &easeInElastic,
      &easeOutElastic, &easeInOutElastic,
  };
  auto index = static_cast<int32_t>(easeType);
  // Index 0 holds a null pointer, so this check must come before the call.
  if (index <= 0 || index >= static_cast<int32_t>(std::size(kCurves))) return end;
  return kCurves[index](start, end, value);
}

float TEase::linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float TEase::clerp(float start, float end, float value) {
  float c = end - start;
  // Goes through the 0/360 seam: from 350 to 10 the change is -340, so the angle runs 350 + 20 *
  // value and ends at 370. The result is not wrapped back into one turn, and the time is not
  // clamped.
  if (c < -180.0f) return start + (360.0f - start + end) * value;
  // The opposite direction: from 10 to 350 gives 10 - 20 * value, ending at -10.
  if (c > 180.0f) return start - (360.0f - end + start) * value;
  return start + c * value;
}

float TEase::spring(float start, float end, float value) {
  float u = Clamp01(value);
  // The power term vanishes at u = 1 and the sine at u = 0, so the shape is exactly 0 and 1 at the
  // ends whatever it does between.
  float shape = (u + std::pow(1.0f - u, 2.2f) * std::sin(kPi * u * (0.2f + 2.5f * u * u * u))) *
                (1.0f + 1.2f * (1.0f - u));
  return start + (end - start) * shape;
}

float TEase::easeInQuad(float start, float end, float t) { return start + (end - start) * t * t; }
float TEase::easeOutQuad(float start, float end, float t) { return start - (end - start) * t * (t - 2.0f); }
float TEase::easeInOutQuad(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start + c / 2.0f * h * h;
  float g = h - 1.0f;
  // At h = 1 the bracket is -1, giving start + change / 2 as the first half does; at h = 2 it is
  // -2, giving end.
  return start - c / 2.0f * (g * (g - 2.0f) - 1.0f);
}

float TEase::easeInCubic(float start, float end, float t) { return start + (end - start) * t * t * t; }
float TEase::easeOutCubic(float start, float end, float t) {
  float g = t - 1.0f;
  // g runs from -1 to 0, so the odd power plus 1 runs from 0 to 1.
  return start + (end - start) * (g * g * g + 1.0f);
}
float TEase::easeInOutCubic(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start + c / 2.0f * h * h * h;
  float g = h - 2.0f;
  return start + c / 2.0f * (g * g * g + 2.0f);
}

float TEase::easeInQuart(float start, float end, float t) { return start + (end - start) * t * t * t * t; }
float TEase::easeOutQuart(float start, float end, float t) {
  float g = t - 1.0f;
  // An even power loses the sign of g, hence the subtraction here where the cubic and quintic
  // forms add.
  return start - (end - start) * (g * g * g * g - 1.0f);
}
float TEase::easeInOutQuart(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start + c / 2.0f * h * h * h * h;
  float g = h - 2.0f;
  return start - c / 2.0f * (g * g * g * g - 2.0f);
}

float TEase::easeInQuint(float start, float end, float t) { return start + (end - start) * t * t * t * t * t; }
float TEase::easeOutQuint(float start, float end, float t) {
  float g = t - 1.0f;
  return start + (end - start) * (g * g * g * g * g + 1.0f);
}
float TEase::easeInOutQuint(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start + c / 2.0f * h * h * h * h * h;
  float g = h - 2.0f;
  return start + c / 2.0f * (g * g * g * g * g + 2.0f);
}

float TEase::easeInSine(float start, float end, float t) {
  float c = end - start;
  return start + c - c * std::cos(t * (kPi / 2.0f));
}
float TEase::easeOutSine(float start, float end, float t) { return start + (end - start) * std::sin(t * (kPi / 2.0f)); }
float TEase::easeInOutSine(float start, float end, float t) {
  return start - (end - start) / 2.0f * (std::cos(kPi * t) - 1.0f);
}

float TEase::easeInExpo(float start, float end, float t) { return start + (end - start) * Exp2(10.0f * (t - 1.0f)); }
// At time 1 this stops change / 1024 short of end: from 0 to 1024 it gives 1023.
float TEase::easeOutExpo(float start, float end, float t) { return start + (end - start) * (1.0f - Exp2(-10.0f * t)); }
float TEase::easeInOutExpo(float start, float end, float t) {
  float c = end - start, h = 2.0f * t, g = h - 1.0f;
  if (h < 1.0f) return start + c / 2.0f * Exp2(10.0f * g);
  return start + c / 2.0f * (2.0f - Exp2(-10.0f * g));
}

float TEase::easeInCirc(float start, float end, float t) {
  // Times beyond -1 to 1 make the root's argument negative and the result NaN.
  return start - (end - start) * (std::sqrt(1.0f - t * t) - 1.0f);
}
float TEase::easeOutCirc(float start, float end, float t) {
  float g = t - 1.0f;
  return start + (end - start) * std::sqrt(1.0f - g * g);
}
float TEase::easeInOutCirc(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start - c / 2.0f * (std::sqrt(1.0f - h * h) - 1.0f);
  float g = h - 2.0f;
  return start + c / 2.0f * (std::sqrt(1.0f - g * g) + 1.0f);
}

float TEase::easeInBounce(float start, float end, float t) {
  float c = end - start;
  // The out-bounce played backwards: time reversed and measured down from end.
  return start + c - c * Bounce(1.0f - t);
}
float TEase::easeOutBounce(float start, float end, float t) { return start + (end - start) * Bounce(t); }
float TEase::easeInOutBounce(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (t < 0.5f) return start + (c - c * Bounce(1.0f - h)) / 2.0f;
  return start + c / 2.0f + c * Bounce(h - 1.0f) / 2.0f;
}

float TEase::easeInBack(float start, float end, float t) {
  // The factor is negative below t of about 0.63, so the curve first dips behind start; at t = 0.5
  // it is about -0.088.
  return start + (end - start) * t * t * (2.70158f * t - 1.70158f);
}
float TEase::easeOutBack(float start, float end, float t) {
  float g = t - 1.0f;
  // Mirrors easeInBack: at t = 0.5 the factor is about 1.088, past end, before it settles at 1.
  return start + (end - start) * (g * g * (2.70158f * g + 1.70158f) + 1.0f);
}
float TEase::easeInOutBack(float start, float end, float t) {
  float c = end - start, h = 2.0f * t;
  if (h < 1.0f) return start + c / 2.0f * h * h * (3.5949094f * h - 2.5949094f);
  float g = h - 2.0f;
  return start + c / 2.0f * (g * g * (3.5949094f * g + 2.5949094f) + 2.0f);
}

float TEase::easeInElastic(float start, float end, float t) {
  // The formula alone would leave a residue of at most change / 1024 here, so the exact end is
  // returned.
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  float c = end - start, g = t - 1.0f;
  return start - c * Exp2(10.0f * g) * ElasticWave(g);
}
float TEase::easeOutElastic(float start, float end, float t) {
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  float c = end - start;
  return start + c + c * Exp2(-10.0f * t) * ElasticWave(t);
}
float TEase::easeInOutElastic(float start, float end, float t) {
  float h = 2.0f * t;
  if (t == 0.0f) return start;
  if (h == 2.0f) return end;
  float c = end - start, g = h - 1.0f;
  // With g = 0 at the middle, the wave is -1 and both this and the line below give start + change
  // / 2.
  if (h < 1.0f) return start - c / 2.0f * Exp2(10.0f * g) * ElasticWave(g);
  return start + c + c / 2.0f * Exp2(-10.0f * g) * ElasticWave(g);
}

float TEase::punch(float amplitude, float value) {
  // At 1 the decayed sine is still not zero, so the rest position is forced.
  if (value == 0.0f || value == 1.0f) return 0.0f;
  return amplitude * Exp2(-10.0f * value) * std::sin(value * (2.0f * kPi) / kElasticPeriod);
}

kiosa::Vec3 TEase::Parabola(kiosa::Vec3 start, kiosa::Vec3 end, float height, float t) {
  kiosa::Vec3 point = kiosa::Vec3::lerp(start, end, Clamp01(t));
  // The arc peaks at 4 * height * 0.25 = height for t = 0.5. Outside 0 to 1 it turns negative
  // while the line stays at its end: height 2 at t = 1.5 adds -6.
  point.y += 4.0f * (height * t - height * t * t);
  return point;
}

kiosa::Vec2 TEase::Parabola(kiosa::Vec2 start, kiosa::Vec2 end, float height, float t) {
  kiosa::Vec2 point = kiosa::Vec2::lerp(start, end, Clamp01(t));
  point.y += 4.0f * (height * t - height * t * t);
  return point;
}

}  // namespace Zun
