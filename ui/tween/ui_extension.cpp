/*
 * Builds each animation from four callbacks (alive, begin, apply, finish) and hands them to one
 * coroutine, run, which owns the timing. Transform animations go through moveVector, which adds a
 * read/write pair for the animated property and a shape function for the path; the others fill in
 * the callbacks directly. The start value is read in begin, when the routine first runs, and
 * shared with apply through a shared_ptr. Targets are held as handles and tested after each wait,
 * before they are used.
 */
#include "ui/tween/ui_extension.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kernel/utils/t_math.h"
#include "kernel/utils/t_vec.h"
#include "ui/tween/frame_clock.h"

namespace Zun {
namespace {

using kiosa::Vec3;

using Clock = FrameClock::Time;
// After NextFrame the routine resumes in the routine phase and again at the end of that same
// frame, so its first value is applied twice; FrameClock keeps the time from being counted twice.
enum class FirstWait { NextFrame, EndOfFrame };

/// What one animation does at its steps. `apply` gets the elapsed time before and after the
/// frame's time was added.
struct Steps {
  // run calls this before begin, apply and finish, so those three may dereference the target
  // without a test of their own, as long as they run no foreign code first.
  std::function<bool()> alive;
  std::function<void()> begin;
  std::function<void(float before, float elapsed)> apply;
  std::function<void()> finish;
};

/// The loop every operation shares.
kiosa::Routine run(Steps steps, float duration, Clock clock, FirstWait first) {
  // The steps are taken by value, so they live in the coroutine's own frame across the waits and
  // do not depend on the caller's variables.
  if (!steps.alive()) co_return;
  FrameClock elapsed(clock);
  steps.begin();
  if (first == FirstWait::EndOfFrame) {
    co_await UIExtension::waitForEndOfFrame;
  } else {
    co_await kiosa::NextFrame{};
  }
  // The test sees the time before this frame is added, so the last apply can lie past the
  // duration. With a duration of 0.25 and frames of 0.1, apply gets 0.1, 0.2 and 0.3, and finish
  // runs at the following step.
  while (elapsed.Elapsed() < duration) {
    if (!steps.alive()) co_return;
    // Taken into a local because Tick changes the total and C++ leaves the evaluation order of
    // call arguments open.
    const float before = elapsed.Elapsed();
    steps.apply(before, elapsed.Tick());
    co_await UIExtension::waitForEndOfFrame;
  }
  if (!steps.alive()) co_return;
  steps.finish();
}

// Cuts the overshoot of the last step: 0.3 of 0.25 gives 1, not 1.2. The division by zero does not
// arise, since run skips apply when the duration is 0 or less.
float fraction(float elapsed, float duration) { return kiosa::clamp01(elapsed / duration); }

template <class T>
std::function<bool()> aliveOf(kiosa::Handle<T> target) {
  // The handle is copied into the closure, so the test outlives the function that made it.
  return [target] { return target.alive(); };
}

/// Steps that move a transform's vector from its value at the start toward `to`.
struct VectorMove {
  // The pair lets moveVector serve position, scale and rotation with the same code; both functions
  // must address the same property, or the move would start from an unrelated value.
  std::function<Vec3(const kiosa::Transform&)> read;
  std::function<void(kiosa::Transform&, Vec3)> write;
};

VectorMove localPosition() {
  return {[](const kiosa::Transform& t) { return t.localPosition(); },
          [](kiosa::Transform& t, Vec3 v) { t.setLocalPosition(v); }};
}

VectorMove worldPosition() {
  return {[](const kiosa::Transform& t) { return t.position(); }, [](kiosa::Transform& t, Vec3 v) { t.setPosition(v); }};
}

VectorMove localScale() {
  return {[](const kiosa::Transform& t) { return t.localScale(); },
          [](kiosa::Transform& t, Vec3 v) { t.setLocalScale(v); }};
}

VectorMove localEuler() {
  return {[](const kiosa::Transform& t) { return t.localEulerAngles(); },
          [](kiosa::Transform& t, Vec3 v) { t.setLocalEulerAngles(v); }};
}

/// `shape(start, elapsed)` gives the value of a step; the end runs `callBack` (moves: first)
/// and writes `to`.
kiosa::Routine moveVector(kiosa::Transform& node, VectorMove access, Vec3 to, float duration, Clock clock,
                          FirstWait first, std::function<Vec3(Vec3 start, float before, float elapsed)> shape,
                          UIExtension::Action callBack) {
  kiosa::Handle<kiosa::Transform> target(node);
  // begin and apply are separate closures with their own captures, so the start value sits in
  // shared storage that one writes and the other reads.
  auto start = std::make_shared<Vec3>();
  Steps steps{aliveOf(target), [target, start, access] { *start = access.read(*target); },
              [target, start, access, shape](float before, float elapsed) {
                access.write(*target, shape(*start, before, elapsed));
              },
              [target, access, to, callBack] {
                // The callback may destroy the node, so the target is tested again before the
                // final write. That write puts the node exactly on the target, whatever the last
                // shape value was.
                if (callBack) callBack();
                if (target) access.write(*target, to);
              }};
  return run(std::move(steps), duration, clock, first);
}

std::function<Vec3(Vec3, float, float)> straight(Vec3 to, float duration) {
  // Computed from the fixed start rather than the current position, so rounding does not build up
  // over the frames and outside changes to the property are overwritten.
  return [to, duration](Vec3 start, float, float elapsed) { return start + (to - start) * fraction(elapsed, duration); };
}

std::function<Vec3(Vec3, float, float)> byCurves(Vec3 to, float duration, kiosa::AnimationCurve curveX,
                                                 kiosa::AnimationCurve curveY) {
  return [to, duration, curveX = std::move(curveX), curveY = std::move(curveY)](Vec3 start, float, float elapsed) {
    // Not clamped, so the last step can ask the curves for a time above 1: 0.5 elapsed of 0.4
    // gives 1.25. A curve value of 0.5 puts that axis half-way, and values outside 0 to 1 carry it
    // beyond the end points.
    const float t = elapsed / duration;
    const float fx = curveX.evaluate(t), fy = curveY.evaluate(t);
    return Vec3{start.x + (to.x - start.x) * fx, start.y + (to.y - start.y) * fy, start.z + (to.z - start.z) * fy};
  };
}

/// The curve shape when `curveX` is given (a missing `curveY` takes it), else `otherwise`.
std::function<Vec3(Vec3, float, float)> curvesOr(Vec3 to, float duration, const UIExtension::Curve& curveX,
                                                 const UIExtension::Curve& curveY,
                                                 std::function<Vec3(Vec3, float, float)> otherwise) {
  // curveX alone decides whether curves are used; a curveY given without it has no effect.
  if (!curveX) return otherwise;
  return byCurves(to, duration, *curveX, curveY ? *curveY : *curveX);
}

}  // namespace

// From (2,0,0) to (0,4,0) at t = 0.5 the length is 3 and the turn is 45 of 90 degrees, which gives
// about (2.12, 2.12, 0).
Vec3 UIExtension::Slerp(Vec3 from, Vec3 to, float t) {
  const float lengthFrom = from.length(), lengthTo = to.length();
  const float length = kiosa::lerp(lengthFrom, lengthTo, t);
  // A vector of almost no length has no direction to turn, and dividing by its length would blow
  // up, so the path is straight instead.
  if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return Vec3::lerp(from, to, t);
  const Vec3 a = from / lengthFrom, b = to / lengthTo;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(Vec3::dot(a, b), -1.0f, 1.0f));
  // Vectors in the same direction have a cross product near zero and so no axis; only the length
  // changes.
  if (angle < 1e-6f) return a * length;
  Vec3 axis = Vec3::cross(a, b);
  if (axis.sqrLength() < 1e-12f) {  // opposite directions: any axis at right angles will do
    axis = Vec3::cross(a, Vec3::right());
    // The first product vanishes when a lies along the right axis, and up is then at right angles
    // to it.
    if (axis.sqrLength() < 1e-12f) axis = Vec3::cross(a, Vec3::up());
  }
  return (kiosa::Quat::angleAxis(angle * t * kiosa::kRad2Deg, axis) * a) * length;
}

kiosa::Routine UIExtension::FadeToImageFill(kiosa::ui::Image& image, float amount, float duration, Action action) {
  kiosa::Handle<kiosa::ui::Image> target(image);
  auto start = std::make_shared<float>();
  return run({aliveOf(target), [target, start] { *start = target->fillAmount(); },
              [target, start, amount, duration](float, float elapsed) {
                target->setFillAmount(kiosa::lerp(*start, amount, fraction(elapsed, duration)));
              },
              [target, amount, action] {
                // Nothing touches the image after the action, so the action may destroy it and
                // sees the final amount when it reads it.
                target->setFillAmount(amount);
                if (action) action();
              }},
             duration, Clock::Real, FirstWait::NextFrame);
}

// Waits for the end of the frame first, so the first new alpha is set in the same frame in which
// the routine was started, with that frame's time counted.
kiosa::Routine UIExtension::FadeToAlpha(kiosa::ui::CanvasGroup& group, float alpha, float duration, Action action) {
  kiosa::Handle<kiosa::ui::CanvasGroup> target(group);
  auto start = std::make_shared<float>();
  return run({aliveOf(target), [target, start] { *start = target->alpha(); },
              [target, start, alpha, duration](float, float elapsed) {
                target->setAlpha(kiosa::lerp(*start, alpha, fraction(elapsed, duration)));
              },
              [target, alpha, action] {
                target->setAlpha(alpha);
                if (action) action();
              }},
             duration, Clock::Real, FirstWait::EndOfFrame);
}

kiosa::Routine UIExtension::FadeToColorByAlpha(kiosa::ui::Graphic& label, float alpha, float duration) {
  kiosa::Handle<kiosa::ui::Graphic> target(label);
  struct State {
    kiosa::Color start;
    kiosa::Color last;
  };
  // last holds the colour most recently applied, which finish writes again. The loop ends only
  // once a step has reached fraction 1, so this is the target alpha; with a duration of 0 or less
  // no step ran and it is still the start colour.
  auto state = std::make_shared<State>();
  return run({aliveOf(target), [target, state] { state->start = state->last = target->color(); },
              [target, state, alpha, duration](float, float elapsed) {
                // Restarting from the first colour keeps red, green and blue at their initial
                // values, so colour changes made elsewhere during the fade are overwritten.
                state->last = state->start;
                state->last.a = kiosa::lerp(state->start.a, alpha, fraction(elapsed, duration));
                target->setColor(state->last);
              },
              [target, state] { target->setColor(state->last); }},
             duration, Clock::Real, FirstWait::NextFrame);
}

kiosa::Routine UIExtension::FadeTextToValue(kiosa::ui::Text& text, double value, float duration, double iAddCount) {
  kiosa::Handle<kiosa::ui::Text> target(text);
  // The start is computed, not read from the label, which is why begin is empty: value 500 with
  // iAddCount 200 counts from 300 and passes 400 half-way.
  const double start = value - iAddCount;
  return run({aliveOf(target), [] {},
              [target, start, value, duration](float, float elapsed) {
                target->setText(TMath::FormatCurrency(TMath::Lerp(start, value, fraction(elapsed, duration)), true, 0));
              },
              [target, value] { target->setText(TMath::FormatCurrency(value, true, 0)); }},
             duration, Clock::Real, FirstWait::NextFrame);
}

kiosa::Routine UIExtension::FadeToMove(kiosa::Transform& node, Vec3 pos, float duration, EaseType ease,
                                       Action callBack) {
  // One eased number drives all three axes, so the path stays straight and only the pace varies:
  // from 10 to 30, an eased 0.25 gives 15.
  auto eased = [pos, duration, ease](Vec3 start, float, float elapsed) {
    return start + (pos - start) * kiosa::clamp01(TEase::DoEaseMotion(0, 1, elapsed / duration, ease));
  };
  return moveVector(node, localPosition(), pos, duration, Clock::Game, FirstWait::EndOfFrame, eased,
                    std::move(callBack));
}

kiosa::Routine UIExtension::FadeToMove(kiosa::Transform& node, Vec3 pos, float duration, Action callBack,
                                       Curve curveX, Curve curveY) {
  return moveVector(node, localPosition(), pos, duration, Clock::Game, FirstWait::NextFrame,
                    curvesOr(pos, duration, curveX, curveY, straight(pos, duration)), std::move(callBack));
}

kiosa::Routine UIExtension::FadeToMoveByWorldPosition(kiosa::Transform& node, Vec3 pos, float duration,
                                                      Action callBack, Curve curveX, Curve curveY) {
  // Slerp goes straight when the start or the target lies at the world origin.
  auto spherical = [pos, duration](Vec3 start, float, float elapsed) {
    return Slerp(start, pos, fraction(elapsed, duration));
  };
  return moveVector(node, worldPosition(), pos, duration, Clock::Game, FirstWait::NextFrame,
                    curvesOr(pos, duration, curveX, curveY, spherical), std::move(callBack));
}

kiosa::Routine UIExtension::FadeToScale(kiosa::Transform& node, Vec3 scale, float duration, Action action,
                                        EaseType ease) {
  // The start is the scale found at the first step, so a node already at the target scale keeps
  // it, yet the action still runs only after the full duration.
  auto eased = [scale, duration, ease](Vec3 start, float, float elapsed) {
    return start + (scale - start) * kiosa::clamp01(TEase::DoEaseMotion(0, 1, elapsed / duration, ease));
  };
  return moveVector(node, localScale(), scale, duration, Clock::Game, FirstWait::EndOfFrame, eased,
                    std::move(action));
}

kiosa::Routine UIExtension::FadeToEulerAngles(kiosa::Transform& node, Vec3 rotation, float duration) {
  auto twoPhases = [rotation, duration](Vec3 start, float before, float elapsed) {
    // The phase follows the time before this frame, so the step that crosses half time still
    // belongs to the first. For 80 to 40 over 1 second in steps of 0.1, time 0.5 gives 80 - 80 *
    // 0.25 = 60, and time 0.6 gives 80 - 40 * 0.6 = 56.
    if (before < duration / 2) return start + (Vec3::zero() - start) * kiosa::clamp01(elapsed / duration / 2);
    return start + (rotation - start) * fraction(elapsed, duration);
  };
  return moveVector(node, localEuler(), rotation, duration, Clock::Game, FirstWait::NextFrame, twoPhases, {});
}

kiosa::Routine UIExtension::FadeToMove(kiosa::Transform& node, Vec3 pos, float duration, Vec3 bezierPos) {
  // bezierPos is handed on unchanged, so it is a point in the parent's space like pos, not an
  // offset from the start.
  auto bezier = [pos, duration, bezierPos](Vec3 start, float, float elapsed) {
    return TVec::Bezier_2(start, bezierPos, pos, fraction(elapsed, duration));
  };
  return moveVector(node, localPosition(), pos, duration, Clock::Game, FirstWait::NextFrame, bezier, {});
}

kiosa::Routine UIExtension::SmoothValue(kiosa::ui::Slider& slider, float value, float duration, Action backCall) {
  kiosa::Handle<kiosa::ui::Slider> target(slider);
  auto start = std::make_shared<float>();
  return run({aliveOf(target), [target, start] { *start = target->value(); },
              [target, start, value, duration](float, float elapsed) {
                target->setValue(kiosa::lerp(*start, value, fraction(elapsed, duration)));
              },
              [target, value, backCall] {
                // The value is set before the callback, which can therefore read the final value
                // or destroy the slider.
                target->setValue(value);
                if (backCall) backCall();
              }},
             duration, Clock::Game, FirstWait::NextFrame);
}

}  // namespace Zun
