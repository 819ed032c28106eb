/*
 * Builds the curves from a few "in" shapes that start slowly. Out and in-out forms are made by
 * mirroring an in shape, so a new family usually needs one lambda and three switch cases.
 * evaluateEase settles both ends itself and passes only times strictly between 0 and 1 to
 * evaluateInterior. The name table is indexed by the enum's value and serves lookups in both
 * directions, so enum, switch and table must change together.
 */
#include "engine/anim/ease.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace kiosa {
namespace {

constexpr float kBack = 1.70158f;
// In-out halves the height of its in shape and so its overshoot, hence the larger factor, about
// 2.595.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A sine wave that grows towards t = 1. The quarter-period shift s makes the sine -1 there, so the
// result is exactly 1 in theory. At t = 0 a remainder of up to 2^-10 is left, which the callers
// replace with 0.
float elasticIn(float t, float period) {
  const float s = period / 4;
  const float g = t - 1;
  return -std::exp2(10 * g) * std::sin((g - s) * 2 * kPi / period);
}

/// Out and in-out forms derived from an in form.
template <class In>
float outOf(In in, float t) { return 1 - in(1 - t); }
// The second half replays the in shape backwards. With quad, t = 0.75 gives 1 - in(0.5) / 2 = 1 -
// 0.125 = 0.875, and both branches approach 0.5 in the middle.
template <class In>
float inOutOf(In in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float evaluateInterior(Ease ease, float t) {
  auto quad = [](float x) { return x * x; };
  auto cubic = [](float x) { return x * x * x; };
  auto quart = [](float x) { return power(x, 4); };
  auto quint = [](float x) { return power(x, 5); };
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  auto expo = [](float x) { return x <= 0 ? 0.0f : std::exp2(10 * (x - 1)); };
  // The lower bound keeps a negative number from reaching the root, which would return NaN.
  auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  // Below 0 while x < kBack / (kBack + 1), about 0.63, which is the pull backwards. At x = 1 it is
  // (kBack + 1) - kBack = 1.
  auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
  auto backInOut = [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); };
  auto elastic = [](float x) { return x <= 0 ? 0.0f : elasticIn(x, kElasticPeriod); };
  auto elasticInOut = [](float x) { return x <= 0 ? 0.0f : elasticIn(x, kElasticInOutPeriod); };
  // Bounce is written in its out form, so here the in form is the mirrored one.
  auto bounce = [](float x) { return 1 - bounceOut(1 - x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return outOf(sine, t);
    case Ease::InOutSine: return inOutOf(sine, t);
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return outOf(quad, t);
    case Ease::InOutQuad: return inOutOf(quad, t);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return outOf(cubic, t);
    case Ease::InOutCubic: return inOutOf(cubic, t);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return outOf(quart, t);
    case Ease::InOutQuart: return inOutOf(quart, t);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return outOf(quint, t);
    case Ease::InOutQuint: return inOutOf(quint, t);
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return outOf(expo, t);
    case Ease::InOutExpo: return inOutOf(expo, t);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return outOf(circ, t);
    case Ease::InOutCirc: return inOutOf(circ, t);
    case Ease::InElastic: return elastic(t);
    case Ease::OutElastic: return outOf(elastic, t);
    case Ease::InOutElastic: return inOutOf(elasticInOut, t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return outOf(back, t);
    case Ease::InOutBack: return inOutOf(backInOut, t);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return inOutOf(bounce, t);
    case Ease::Count: break;
  }
  // Reached for Count and for values outside the enum, which therefore behave as Linear.
  return t;
}

// Must keep the order of the enum. Too many entries fail to compile, but a missing one would only
// leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float evaluateEase(Ease ease, float t) {
  // The negated test is true for NaN, where t <= 0 would be false and let it through.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return evaluateInterior(ease, t);
}

std::string_view easeName(Ease ease) {
  // A negative value becomes a huge index, so the single upper bound test covers both sides.
  const auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// The match is exact and case-sensitive.
std::optional<Ease> easeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace kiosa
