/*
 * Does the joystick's arithmetic without keeping any state. CalcAngle supplies the angle that
 * ProcessInput snaps to an axis, and HandleOffset turns the processed output into the knob's
 * place.
 */
#include "ui/joystick/joystick_math.h"

#include <algorithm>
#include <cmath>

namespace Zun::JoystickMath {

using kiosa::Vec2;

// The cross product's sign gives the side: from up (0, 1) to right (1, 0) it is -1, which yields
// 90, while left (-1, 0) yields 270.
float CalcAngle(Vec2 from, Vec2 to) {
  const float lengths = from.length() * to.length();
  if (lengths < 1e-15f) return 0;
  const float cosine = std::clamp(Vec2::dot(from, to) / lengths, -1.0f, 1.0f);
  const float unsignedAngle = std::acos(cosine) * kiosa::kRad2Deg;
  const float cross = from.x * to.y - from.y * to.x;
  const float counterClockwise = cross >= 0 ? unsignedAngle : -unsignedAngle;
  const float clockwise = counterClockwise > 0 ? 360.0f - counterClockwise : -counterClockwise;
  // Subtracting a tiny angle from 360 can round to 360 itself, which would leave the half-open
  // range.
  return clockwise >= 360.0f ? 0.0f : clockwise;
}

float SignedAngleFromUp(Vec2 v) {
  if (v.sqrLength() == 0) return 0;
  return std::atan2(-v.x, v.y) * kiosa::kRad2Deg;
}

Vec2 DirectionFromUp(float degrees) {
  const float r = degrees * kiosa::kDeg2Rad;
  return {std::sin(r), std::cos(r)};
}

Vec2 Unit(Vec2 v) {
  const float length = v.length();
  return length > kNoDirection ? v / length : Vec2{};
}

float RoundHalfEven(float x) {
  const float down = std::floor(x);
  const float rest = x - down;
  if (rest < 0.5f) return down;
  if (rest > 0.5f) return down + 1;
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

// Distances go around the circle: for 350, the candidate 10 is 340 away, folded to 20, and beats
// 300 at 50. The starting 361 exceeds any real distance, so the first candidate is accepted.
float NearestCustomAngle(float angle, std::span<const float> angles) {
  if (angles.size() < 2) return 0;
  float best = angles[0];
  float bestDistance = 361;
  for (float candidate : angles) {
    float distance = std::fabs(std::fmod(angle - candidate, 360.0f));
    if (distance > 180.0f) distance = 360.0f - distance;
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

// The dead zone compares the raw length, and the limit shortens the vector before the axis option
// applies.
Vec2 ProcessInput(Vec2 input, float angle, const JoystickConfig& config, Vec2& customDirection) {
  const Vec2 range = config.fValidMagnitudeRange;
  float length = input.length();
  if (length < range.x) return {};
  if (length > range.y) {
    input = Unit(input) * range.y;
    length = range.y;
  }
  switch (config.axisOption) {
    case AxisOption::Vertical:
      return {0, input.y};
    case AxisOption::Horizontal:
      return {input.x, 0};
    // From 45 to 135 and from 225 to 315 degrees, bounds included, only x survives. The other
    // component is dropped without rescaling, so length 1 at 60 degrees gives about 0.87.
    case AxisOption::Axis_4: {
      const float a = angle / 45.0f;
      const bool sideways = (a >= 1 && a <= 3) || (a >= 5 && a <= 7);
      return sideways ? Vec2{input.x, 0} : Vec2{0, input.y};
    }
    // An angle of 100 gives 2.22, rounds to 2 and snaps to 90; 350 rounds to 8, and 360 degrees is
    // up again.
    case AxisOption::Axis_8:
      // Eight sectors of 45 degrees centred on their directions.
      return DirectionFromUp(RoundHalfEven(angle / 45.0f) * 45.0f) * length;
    case AxisOption::Custom:
      customDirection = DirectionFromUp(NearestCustomAngle(angle, config.lCustomAxisOptionAngles));
      return customDirection * length;
    case AxisOption::Unlimited:
      break;
  }
  return input;
}

// Past the rim the knob is held at length 1, whichever direction it shows.
Vec2 HandleOffset(Vec2 outputVec, Vec2 fingerDirection, const JoystickConfig& config) {
  const bool beyondRim = outputVec.length() > 1;
  if (config.bSyncHandleDir) return config.bHandleToEdge || beyondRim ? Unit(outputVec) : outputVec;
  if (config.bHandleToEdge || beyondRim) return fingerDirection;
  return fingerDirection * outputVec.length();
}

}  // namespace Zun::JoystickMath
