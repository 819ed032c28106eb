#pragma once
// The settings of an on-screen joystick and of the delayed follower's easing. Plain records,
// authored with the joystick's node; the defaults are those of a fresh record.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "kernel/utils/t_ease.h"

namespace Zun {

/// How the base ring moves.
enum class FollowType : int32_t {
  Fixed = 0,   // stays where it was placed
  Stick = 1,   // jumps under the finger on pointer down
  Follow = 2,  // as Stick, and is pulled along by a finger beyond the input's length 1
};

/// The directions the processed input may take.
enum class AxisOption : int32_t {
  Vertical = 0,
  Horizontal = 1,
  Axis_4 = 2,
  Axis_8 = 3,
  Custom = 4,  // the nearest of lCustomAxisOptionAngles
  Unlimited = 5,
};

struct JoystickConfig {
  /// The input area takes touches only where its image is opaque.
  bool bEnableCustomHitTestShapeImage = false;
  FollowType followType = FollowType::Fixed;
  AxisOption axisOption = AxisOption::Unlimited;
  /// Allowed directions for Custom, in degrees clockwise from the joystick's up.
  std::vector<float> lCustomAxisOptionAngles;
  /// The knob shows the processed output instead of the raw finger direction.
  bool bSyncHandleDir = false;
  /// The base returns to its start position on release.
  bool bDragEndBackToOriginPos = false;
  float actingAlpha = 1;
  float idleAlpha = 1;
  /// Seconds of game time after release (or start) until the idle state.
  float timeToIdle = 0;
  /// The knob always sits on the rim.
  bool bHandleToEdge = false;
  /// x: the dead zone; y: the longest input. (0, 0) cuts every input to nothing.
  kiosa::Vec2 fValidMagnitudeRange{0, 0};
  bool bHideCursor = true;
  /// Distance of the direction cursor from the base's centre.
  float fCursorOffset = 0;
};

struct EaseConfig {
  TEase::EaseType easeStart = TEase::EaseType::None;
  TEase::EaseType easeEnd = TEase::EaseType::None;
  /// The fraction of the remaining way covered per second.
  float easeSpeed = 0;
};

}  // namespace Zun
