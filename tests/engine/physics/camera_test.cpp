// Projection through cameras at known poses: world to screen and back, rays through screen
// points, viewports, and which camera is the main one.

#include "engine/physics/camera.h"

#include <cmath>

#include "engine/physics/render_settings.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Takes away the part of d that runs along the ray and measures what is left, the perpendicular
// distance. This holds only for a direction of length 1. The ray counts as an endless line, so a
// point behind its origin can also give 0.
float distanceToRay(const Ray& ray, Vec3 p) {
  Vec3 d = p - ray.origin;
  return (d - ray.direction * Vec3::dot(d, ray.direction)).length();
}

class CameraTest : public PhysicsTest {
 protected:
  // The default tag makes the new camera a candidate for Camera::main(); pass another tag for one
  // that must not be chosen.
  Camera* camera(Vec3 position, Vec3 euler, const std::string& tag = "MainCamera") {
    SceneObject* o = object("camera", position);
    o->transform().setEulerAngles(euler);
    o->setTag(tag);
    return o->addComponent<Camera>();
  }
};

TEST_F(CameraTest, KnownPointsOfThePlayersScreen) {
  // 720 x 1280 screen, 60 degrees vertically; the game's camera stands 1.6 above the ground.
  Camera* cam = camera({0, 1.6f, 0}, {0, 0, 0});
  // At depth 10 the upper edge of a 60 degree view is 10 * tan(30) = 5.77 above the axis, and the
  // side edge is 5.77 * 720 / 1280 = 3.25 away from it.
  const float halfHeight = 10 * std::tan(30 * kDeg2Rad);
  const float halfWidth = halfHeight * 720.0f / 1280.0f;
  expectNear(cam->worldToScreenPoint({0, 1.6f, 10}), {360, 640, 10}, 1e-3f);
  // Screen y grows upwards: the upper edge of the view lands on 1280 and the lower left corner on
  // (0, 0). The z that comes back is the depth in world units, not a value between 0 and 1.
  expectNear(cam->worldToScreenPoint({0, 1.6f + halfHeight, 10}), {360, 1280, 10}, 1e-2f);
  expectNear(cam->worldToScreenPoint({-halfWidth, 1.6f - halfHeight, 10}), {0, 0, 10}, 1e-2f);
  Ray centre = cam->screenPointToRay({360, 640, 0});
  expectNear(centre.direction, {0, 0, 1}, 1e-6f);
  // The ray starts on the near plane, 0.3 in front of the camera, not at the camera's own
  // position.
  expectNear(centre.origin, {0, 1.6f, 0.3f}, 1e-6f);
}

struct PoseCase {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  Rect viewport;
};

class RoundTrips : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

// Sends points through each conversion and its inverse for one pose. The tolerances are wider than
// in the tests above because rotations and distances up to 20 add rounding error.
TEST_P(RoundTrips, WorldToScreenToRayAndBack) {
  const PoseCase& c = GetParam();
  Camera* cam = camera(c.position, c.euler);
  cam->setOrthographic(c.orthographic);
  cam->setRect(c.viewport);
  const Vec3 forward = cam->transform().forward(), right = cam->transform().right(), up = cam->transform().up();
  // The points are in front of the camera but need not be inside the picture. At depth 3 a
  // full-screen 60 degree view is only 0.97 wide to each side, so x = 2.5 falls outside it and the
  // conversions must not clamp.
  for (Vec3 offset : {Vec3{0, 0, 5}, Vec3{1, 2, 8}, Vec3{-3, 1, 20}, Vec3{2.5f, -1.5f, 3}}) {
    SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y) + "," + std::to_string(offset.z));
    // The offset is laid out along the camera's own axes, so offset.z is the depth and has to come
    // back as screen.z whatever the rotation is.
    const Vec3 world = c.position + right * offset.x + up * offset.y + forward * offset.z;
    const Vec3 screen = cam->worldToScreenPoint(world);
    EXPECT_NEAR(screen.z, offset.z, 1e-3f);
    expectNear(cam->screenToWorldPoint(screen), world, 2e-3f);
    EXPECT_LT(distanceToRay(cam->screenPointToRay(screen), world), 2e-3f);
    const Vec3 viewport = cam->worldToViewportPoint(world);
    EXPECT_LT(distanceToRay(cam->viewportPointToRay(viewport), world), 2e-3f);
    // The matrices agree with the direct conversion.
    Vec4 clip = (cam->projectionMatrix() * cam->worldToCameraMatrix()).transform({world.x, world.y, world.z, 1});
    // Dividing by w gives a range of -1 to 1 across the view; adding 1 and halving brings it to
    // the 0 to 1 of viewport points.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RoundTrips,
    ::testing::Values(PoseCase{"atOrigin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      PoseCase{"gunCamera", {2, 1.6f, -0.8f}, {12, 25, 0}, false, {0, 0, 1, 1}},
                      PoseCase{"lookingDown", {0, 10, 0}, {90, 0, 0}, false, {0, 0, 1, 1}},
                      PoseCase{"rightHalfOfTheScreen", {1, 2, 3}, {0, -40, 5}, false, {0.5f, 0, 0.5f, 1}},
                      PoseCase{"orthographic", {0, 5, -10}, {20, 10, 0}, true, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ViewportRectPlacesThePointOnItsPartOfTheScreen) {
  Camera* cam = camera({0, 0, 0}, {0, 0, 0});
  cam->setRect({0.5f, 0.25f, 0.5f, 0.5f});
  // On the 720 x 1280 screen this rect covers x from 360 to 720 and y from 320 to 960, so a point
  // on the axis lands on its centre, (540, 640).
  expectNear(cam->worldToScreenPoint({0, 0, 10}), {540, 640, 10}, 1e-3f);
  EXPECT_FLOAT_EQ(cam->aspect(), 360.0f / 640.0f);
  // An aspect set by hand replaces the one derived from the viewport's pixels until resetAspect()
  // is called.
  cam->setAspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  cam->resetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 360.0f / 640.0f);
}

TEST_F(CameraTest, ScreenSizeChangesTheAspect) {
  Camera* cam = camera({0, 0, 0}, {0, 0, 0});
  // The screen changes after the camera was made, so the camera has to follow the present size and
  // not one stored at its creation.
  player.screen() = {1280, 720, 160};
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  expectNear(cam->worldToScreenPoint({0, 0, 4}), {640, 360, 4}, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Made first on purpose: if the tag were not looked at, this camera would win by order.
  Camera* untagged = camera({0, 0, 0}, {}, "Untagged");
  Camera* first = camera({0, 0, 0}, {});
  Camera* second = camera({0, 0, 0}, {});
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // With first disabled and second destroyed no tagged camera is left. The destroyed one must drop
  // out at once, before the next step, and stay out after it.
  destroy(&second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  steps(1);
  EXPECT_EQ(Camera::main(), nullptr);
  untagged->setDepth(-1);
  first->setEnabled(true);
  std::vector<Camera*> all;
  Camera::allCameras(all);
  // The list takes cameras whatever their tag. The destroyed one is gone and the one enabled again
  // is back.
  EXPECT_EQ(all, (std::vector<Camera*>{untagged, first}));
}

TEST_F(CameraTest, CullingMaskAndClearSettingsAreData) {
  Camera* cam = camera({0, 0, 0}, {});
  EXPECT_TRUE(cam->seesLayer(kUILayer));
  // Clears a single bit of the full mask, so the other layers stay visible.
  cam->setCullingMask(kAllLayers & ~maskOf(kUILayer));
  EXPECT_FALSE(cam->seesLayer(kUILayer));
  EXPECT_TRUE(cam->seesLayer(kDefaultLayer));
  cam->setClearFlags(CameraClearFlags::SolidColor);
  cam->setBackgroundColor({1, 0, 0, 1});
  EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor(), (Color{1, 0, 0, 1}));
}

// Each of the four calls breaks one rule: an angle at the open end of its range, a near plane at
// 0, a near plane beyond the far one, and a negative size. A refused call keeps the former values
// and logs one line, hence four records.
TEST_F(CameraTest, BadProjectionSettingsAreRefusedWithALogLine) {
  Camera* cam = camera({0, 0, 0}, {});
  LogCapture log;
  cam->setFieldOfView(180);
  cam->setClipPlanes(0, 10);
  cam->setClipPlanes(5, 1);
  cam->setOrthographicSize(-2);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
  EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000);
  EXPECT_EQ(log.records.size(), 4u);
  EXPECT_TRUE(log.contains(LogType::Error, "field of view 180.000000 is outside (0, 180)"));
  EXPECT_TRUE(log.contains(LogType::Error, "need 0 < near < far"));
}

struct FogCase {
  FogMode mode;
  float distance;
  float visibility;
};

class FogVisibility : public PhysicsTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogVisibility, FollowsTheMode) {
  RenderSettings& settings = renderSettings();
  settings.fog = true;
  settings.fogMode = GetParam().mode;
  settings.fogDensity = 0.1f;
  settings.fogStartDistance = 10;
  settings.fogEndDistance = 30;
  // Linear fog gives (30 - distance) / (30 - 10), held between 0 and 1, so distance 20 gives 0.5.
  // The exponential modes use density * distance, squared in the second: 0.1 * 20 = 2 gives
  // exp(-4). At distance 10 the product is 1 and both modes agree.
  EXPECT_NEAR(settings.fogVisibility(GetParam().distance), GetParam().visibility, 1e-5f);
  // The switch overrides the mode: without fog, visibility is exactly 1 at the same distance.
  settings.fog = false;
  EXPECT_EQ(settings.fogVisibility(GetParam().distance), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, FogVisibility,
                         ::testing::Values(FogCase{FogMode::Linear, 5, 1}, FogCase{FogMode::Linear, 20, 0.5f},
                                           FogCase{FogMode::Linear, 40, 0},
                                           FogCase{FogMode::Exponential, 10, std::exp(-1.0f)},
                                           FogCase{FogMode::ExponentialSquared, 10, std::exp(-1.0f)},
                                           FogCase{FogMode::ExponentialSquared, 20, std::exp(-4.0f)}));

TEST_F(PhysicsTest, SkyIsAMaterialIdOrAColour) {
  RenderSettings& settings = renderSettings();
  EXPECT_FALSE(settings.usesSkyboxMaterial());
  settings.skyboxMaterial = "sky_2";
  settings.fogColor = {0.2f, 0.4f, 0.6f, 1};
  // Reads through a new call to show that renderSettings() hands out one shared object, not a copy
  // for each caller.
  EXPECT_TRUE(renderSettings().usesSkyboxMaterial());
  EXPECT_EQ(renderSettings().fogColor, (Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
}  // namespace kiosa::test
