#pragma once
// Drag-to-turn of the gun: while the primary button is held, the first touch's movement turns the
// gun about its up axis and the camera about its right axis, each kept within its limits. A mouse
// gives no touch movement, so with a mouse the view stays still.

#include "engine/core/math.h"
#include "engine/core/transform.h"

class mouse_look {
 public:
  float XSensitivity = 2;
  float YSensitivity = 2;
  bool clampVerticalRotation = true;
  float MinimumX = -90;
  float MaximumX = 90;
  float MinimumY = -90;
  float MaximumY = 90;
  bool smooth = false;
  float smoothTime = 5;
  /// Target rotations of the gun and of the camera.
  kiosa::Quat m_CharacterTargetRot = kiosa::Quat::identity();
  kiosa::Quat m_CameraTargetRot = kiosa::Quat::identity();

  /// Takes the two local rotations as the targets.
  void Init(const kiosa::Transform& character, const kiosa::Transform& camera);
  /// One frame of turning from the running player's pointer input.
  void LookRotation(kiosa::Transform& character, kiosa::Transform& camera);
  /// One frame of turning by a drag of `drag` pixels over `deltaTime` seconds with the button held.
  void LookRotation(kiosa::Transform& character, kiosa::Transform& camera, kiosa::Vec2 drag, float deltaTime);

  /// `q` with its turn about the local x (or y) axis kept within [min, max] degrees.
  static kiosa::Quat ClampRotationAroundXAxis(kiosa::Quat q, float min, float max);
  static kiosa::Quat ClampRotationAroundYAxis(kiosa::Quat q, float min, float max);
};
