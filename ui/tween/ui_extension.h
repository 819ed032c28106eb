#pragma once
// Small UI animations as routines. Each operation returns a routine that moves one value of a UI
// element or node from where it is now to a target over a duration; nothing happens until the
// caller starts it on a behaviour of its choice (`node.startRoutine(UIExtension::FadeToAlpha(...))`),
// and it stops with that behaviour's object.
//
// Shared loop: the first step (inside startRoutine) reads the start value and waits, for the end
// of the frame (FadeToAlpha, the eased FadeToMove, FadeToScale) or for the next frame (all
// others). Each later step, while the elapsed time is below the duration, adds the frame's time,
// applies the interpolated value and waits for the end of the frame. The first step that finds
// the elapsed time at or past the duration applies the end action and ends, so a duration of 0 or
// less gives only the end action, at the second step.
//
// Real time (unaffected by the time scale): image fill, alpha, colour alpha, counting texts.
// Game time (halted at time scale 0): moves, scale, Euler angles, slider.
// Moves and scale call their callback before they set the final value; fill, alpha and slider
// set the final value first. A target destroyed while its routine runs ends the routine quietly.

#include <functional>
#include <optional>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "kernel/utils/t_ease.h"

namespace kiosa::ui {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace kiosa::ui

namespace Zun {

class UIExtension {
 public:
  using Action = std::function<void()>;
  using Curve = std::optional<kiosa::AnimationCurve>;
  using EaseType = TEase::EaseType;

  /// The one end-of-frame wait every step awaits.
  static constexpr kiosa::EndOfFrame waitForEndOfFrame{};

  /// An image's fill amount.
  static kiosa::Routine FadeToImageFill(kiosa::ui::Image& image, float amount, float duration, Action action = {});
  /// A canvas group's alpha.
  static kiosa::Routine FadeToAlpha(kiosa::ui::CanvasGroup& group, float alpha, float duration, Action action = {});
  /// The alpha of a graphic's colour, red, green and blue kept; ends with the last computed alpha.
  static kiosa::Routine FadeToColorByAlpha(kiosa::ui::Graphic& label, float alpha, float duration);
  /// A label counting from `value` - `iAddCount` up to `value` in whole numbers.
  static kiosa::Routine FadeTextToValue(kiosa::ui::Text& text, double value, float duration, double iAddCount);

  /// Local position, eased (the eased fraction cut to [0, 1]).
  static kiosa::Routine FadeToMove(kiosa::Transform& node, kiosa::Vec3 pos, float duration, EaseType ease,
                                   Action callBack = {});
  /// Local position by curves of the time fraction (not limited), or straight without curves. A
  /// missing `curveY` takes `curveX`; `curveY` shapes both y and z.
  static kiosa::Routine FadeToMove(kiosa::Transform& node, kiosa::Vec3 pos, float duration, Action callBack = {},
                                   Curve curveX = {}, Curve curveY = {});
  /// World position by curves, or spherically about the world origin without curves.
  static kiosa::Routine FadeToMoveByWorldPosition(kiosa::Transform& node, kiosa::Vec3 pos, float duration,
                                                  Action callBack = {}, Curve curveX = {}, Curve curveY = {});
  /// Local scale from the current local scale, shaped by `ease`.
  static kiosa::Routine FadeToScale(kiosa::Transform& node, kiosa::Vec3 scale, float duration, Action action = {},
                                    EaseType ease = EaseType::linear);
  /// Local Euler angles in two phases: a quarter of the way toward zero by half time, then from
  /// about half-way between start and target on to the target. Degrees, without wrapping.
  static kiosa::Routine FadeToEulerAngles(kiosa::Transform& node, kiosa::Vec3 rotation, float duration);
  /// Local position along the quadratic Bezier curve from the start through `bezierPos` to `pos`.
  static kiosa::Routine FadeToMove(kiosa::Transform& node, kiosa::Vec3 pos, float duration, kiosa::Vec3 bezierPos);
  /// A slider's value.
  static kiosa::Routine SmoothValue(kiosa::ui::Slider& slider, float value, float duration, Action backCall = {});

  /// Spherical interpolation of two vectors about the origin: the direction turned by the angle
  /// between them, the length interpolated linearly.
  static kiosa::Vec3 Slerp(kiosa::Vec3 from, kiosa::Vec3 to, float t);
};

}  // namespace Zun
