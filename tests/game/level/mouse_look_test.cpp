// Drag-to-turn: a drag turns the gun about its up axis and the camera about its right axis, by
// the sensitivity in degrees per pixel, within the limits.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "game/level/lookat.h"
#include "game/level/mouse_look.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

class MouseLook : public GameTest {
 protected:
  kiosa::Transform& gun = kiosa::SceneObject::create("gun")->transform();
  kiosa::Transform& camera = kiosa::SceneObject::create("camera", &gun.gameObject())->transform();
  mouse_look look;

  static float Yaw(const kiosa::Transform& t) { return Signed(t.localEulerAngles().y); }
  static float Pitch(const kiosa::Transform& t) { return Signed(t.localEulerAngles().x); }
  static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

TEST_F(MouseLook, ADragTurnsByTheSensitivityWithinTheLimits) {
  look.Init(gun, camera);
  struct Case {
    kiosa::Vec2 drag;
    float yaw, pitch;  // after the drag, from the start of the test
  };
  const Case cases[] = {
      {{10, 0}, 20, 0},    // 10 pixels, 2 degrees each
      {{0, 5}, 20, -10},   // up turns the camera down its right axis
      {{20, 0}, 60, -10},
      {{30, 0}, 90, -10},  // clamped at the limit
      {{-5, -60}, 80, 90},
  };
  for (const Case& c : cases) {
    look.LookRotation(gun, camera, c.drag, 1.0f / 60);
    EXPECT_NEAR(Yaw(gun), c.yaw, 0.01f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(Pitch(camera), c.pitch, 0.01f) << c.drag.x << "," << c.drag.y;
  }
}

TEST_F(MouseLook, TheGunKeepsItsOwnTiltAndASmoothTurnFollowsByTheFrame) {
  gun.setLocalEulerAngles({10, 0, 0});
  look.Init(gun, camera);
  look.LookRotation(gun, camera, {10, 0}, 1.0f / 60);
  EXPECT_NEAR(gun.localEulerAngles().x, 10, 0.01f) << "only the yaw follows the target";

  gun.setLocalRotation(kiosa::Quat::identity());
  look.Init(gun, camera);
  look.LookRotation(gun, camera, {10, 0}, 1.0f / 60);
  EXPECT_NEAR(Yaw(gun), 20, 0.01f);
  look.smooth = true;
  look.LookRotation(gun, camera, {10, 0}, 0.1f);  // half of the way (smoothTime 5 x 0.1)
  EXPECT_NEAR(Yaw(gun), 30, 0.05f);
}

TEST_F(MouseLook, WithoutTheButtonHeldNothingTurns) {
  look.Init(gun, camera);
  look.LookRotation(gun, camera);
  EXPECT_EQ(gun.localRotation(), kiosa::Quat::identity());
  EXPECT_EQ(camera.localRotation(), kiosa::Quat::identity());
}

TEST_F(MouseLook, ALookatNodeFacesItsSightEveryFrame) {
  kiosa::SceneObject* target = kiosa::SceneObject::create("sight");
  target->transform().setPosition({0, 0, 10});
  auto* face = kiosa::SceneObject::create("aim")->addComponent<lookat>();
  face->sight = kiosa::Handle<kiosa::SceneObject>(target);
  player.step(0.02f);
  EXPECT_NEAR((face->transform().forward() - kiosa::Vec3{0, 0, 1}).length(), 0, 1e-4f);
  target->transform().setPosition({10, 0, 0});
  player.step(0.02f);
  EXPECT_NEAR((face->transform().forward() - kiosa::Vec3{1, 0, 0}).length(), 0, 1e-4f);
}

}  // namespace
}  // namespace game_test
