#pragma once
// The joystick's arithmetic, free of any scene: angles measured clockwise from up, the dead
// zone, the length limit and the axis snapping of the input, and the knob's direction.
// Angles are in degrees; a direction at angle θ clockwise from up is (sin θ, cos θ).

#include <span>

#include "engine/core/math.h"
#include "ui/joystick/joystick_config.h"

namespace Zun::JoystickMath {

/// Vectors no longer than this count as having no direction.
inline constexpr float kNoDirection = 0.00001f;

/// The clockwise angle from `from` to `to`, in [0, 360); 0 when either is (nearly) zero.
float CalcAngle(kiosa::Vec2 from, kiosa::Vec2 to);
/// The counter-clockwise angle from up to `v`, in (-180, 180]; 0 for a zero vector.
float SignedAngleFromUp(kiosa::Vec2 v);
/// The unit vector at `degrees` clockwise from up.
kiosa::Vec2 DirectionFromUp(float degrees);
/// `v` at length 1, or (0, 0) when it is no longer than kNoDirection.
kiosa::Vec2 Unit(kiosa::Vec2 v);
/// The nearest whole number, halves to the even one.
float RoundHalfEven(float x);

/// The listed angle nearest to `angle` around the circle (the earlier one on a tie), or 0 when
/// fewer than two are listed.
float NearestCustomAngle(float angle, std::span<const float> angles);

/// The raw input (the rim at length 1) after the dead zone, the length limit and the axis
/// option of `config`; `angle` is the raw input's angle from up. For Custom, `customDirection`
/// receives the chosen direction.
kiosa::Vec2 ProcessInput(kiosa::Vec2 input, float angle, const JoystickConfig& config,
                         kiosa::Vec2& customDirection);

/// Where the knob sits, as a fraction of the base's half size: from the processed output and
/// the unit direction of the finger from the base's centre.
kiosa::Vec2 HandleOffset(kiosa::Vec2 outputVec, kiosa::Vec2 fingerDirection, const JoystickConfig& config);

}  // namespace Zun::JoystickMath
