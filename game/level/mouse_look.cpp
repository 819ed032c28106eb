/*
 * Turns drags into two stored target rotations and moves the gun and camera to them, at once or
 * smoothly. Init must run first, otherwise both start from the identity rotation. Limits are
 * applied to the targets rather than to the transforms, so dragging past a limit builds up no
 * hidden turn to undo later.
 */
#include "game/level/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/player.h"
#include "engine/ui/pointer_input.h"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

/// The quaternion divided by its w; the component of the axis clamped as an angle.
kiosa::Quat ClampAbout(kiosa::Quat q, float kiosa::Quat::*component, float min, float max) {
  // At w = 0, a half turn, the division is impossible, so the rotation comes back unclamped.
  if (q.w == 0) return q;
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1;
  // After the division the component is the tangent of half the angle for a turn about that axis
  // alone. A value of 1 means 2 x 45 = 90 degrees.
  const float angle = std::clamp(2.0f * kDegrees * std::atan(q.*component), min, max);
  q.*component = std::tan(0.5f * angle / kDegrees);
  return q.normalized();
}

}  // namespace

kiosa::Quat mouse_look::ClampRotationAroundXAxis(kiosa::Quat q, float min, float max) { return ClampAbout(q, &kiosa::Quat::x, min, max); }

kiosa::Quat mouse_look::ClampRotationAroundYAxis(kiosa::Quat q, float min, float max) { return ClampAbout(q, &kiosa::Quat::y, min, max); }

void mouse_look::Init(const kiosa::Transform& character, const kiosa::Transform& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void mouse_look::LookRotation(kiosa::Transform& character, kiosa::Transform& camera) {
  const kiosa::ui::PointerInput& input = kiosa::ui::PointerInput::get();
  if (!input.getMouseButton(0)) return;
  const kiosa::Vec2 drag = input.touchCount() > 0 ? input.touch(0).deltaPosition : kiosa::Vec2{};
  LookRotation(character, camera, drag, kiosa::Player::current().time().deltaTime);
}

void mouse_look::LookRotation(kiosa::Transform& character, kiosa::Transform& camera, kiosa::Vec2 drag, float deltaTime) {
  // Multiplying on the right turns about the rotation's own axis, not the parent's.
  m_CharacterTargetRot = m_CharacterTargetRot * kiosa::Quat::angleAxis(drag.x * XSensitivity, kiosa::Vec3::up());
  m_CameraTargetRot = m_CameraTargetRot * kiosa::Quat::angleAxis(-drag.y * YSensitivity, kiosa::Vec3::right());
  if (clampVerticalRotation) {
    m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot, MinimumX, MaximumX);
    m_CharacterTargetRot = ClampRotationAroundYAxis(m_CharacterTargetRot, MinimumY, MaximumY);
  }
  // Only y is replaced below, so the gun keeps its own x and z angles.
  kiosa::Vec3 euler = character.localEulerAngles();
  if (smooth) {
    // smoothTime works as a rate: 5 at 0.02 s covers a tenth of the remaining turn this frame, so
    // larger values turn faster.
    const float t = smoothTime * deltaTime;
    euler.y = kiosa::Quat::slerp(character.localRotation(), m_CharacterTargetRot, t).eulerAngles().y;
    character.setLocalEulerAngles(euler);
    camera.setLocalRotation(kiosa::Quat::slerp(camera.localRotation(), m_CameraTargetRot, t));
  } else {
    euler.y = m_CharacterTargetRot.eulerAngles().y;
    character.setLocalEulerAngles(euler);
    camera.setLocalRotation(m_CameraTargetRot);
  }
}
