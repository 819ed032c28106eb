// Trails in the 3D pass: a ribbon through the recorded points, facing the camera, with the
// trail's widths and colours along it, blended and depth-tested against the opaque meshes.

#include <gmock/gmock.h>

#include "engine/anim/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The camera sees x in about [-3.8, 3.8] and y in [-2.9, 2.9] at z = 0, 21 pixels a unit; the
// trail's path runs along y = 0 from x = -2 (oldest) to x = 2 (newest, where the object is).
class Trails : public RenderFixture {
 protected:
  // The trace must be attached before anything is drawn, because drew() looks for its lines to
  // learn whether a trail was rendered.
  Trails() {
    renderer->setTrace(&trace);
    camera("Main", {0, 0, -5}, {0, 0, 0});
  }
  // The object is placed at x = -2 before the component is added, so no point is recorded at the
  // origin. A life of 100 and a minimum distance of 0 keep points from ageing out or being skipped
  // during a short test, and equal start and end values give a uniform ribbon that can be compared
  // exactly.
  TrailRenderer* trail(const std::string& name, Color color = {1, 0, 0, 1}, float width = 0.4f) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition({-2, 0, 0});
    auto* t = o->addComponent<TrailRenderer>();
    t->setTime(100);
    t->setMinVertexDistance(0);
    t->setColors(color, color);
    t->setWidths(width, width);
    return t;
  }
  /// Moves the trail's object along its path, one frame per half unit.
  void sweep(TrailRenderer& t) {
    // A step of 0.5 is exact in binary, so the loop ends on x = 2 itself after nine frames.
    for (float x = -2; x <= 2; x += 0.5f) {
      t.transform().setPosition({x, 0, 0});
      frame();
    }
  }
  /// The pixel over a point at z = 0.
  raster::Rgba8 at(float x, float y) {
    // The framebuffer's y runs downwards, hence the minus sign. The casts cut towards zero: x =
    // -1.8 gives -37.4, so column 80 - 37 = 43.
    return renderer->framebuffer().at(80 + static_cast<int>(x * 20.78f), 60 - static_cast<int>(y * 20.78f));
  }
  raster::Rgba8 sky() { return renderer->framebuffer().at(0, 0); }
  // Runs a frame of its own, so each call also ages the trail and replaces the picture that at()
  // reads.
  bool drew(const std::string& name) {
    trace.clear();
    frame();
    return std::find(trace.lines.begin(), trace.lines.end(), "trail " + name) != trace.lines.end();
  }
  RenderTrace trace;
};

TEST_F(Trails, TheRibbonCoversItsPathAndNothingBesideIt) {
  sweep(*trail("Shot"));
  for (float x : {-1.8f, -1.0f, 0.0f, 1.0f, 1.8f}) EXPECT_EQ(at(x, 0), (raster::Rgba8{255, 0, 0, 255})) << "x " << x;
  // The width of 0.4 reaches 0.2 to each side of y = 0, which leaves 0.5 well outside.
  EXPECT_EQ(at(0, 0.5f), sky()) << "above the ribbon";
  EXPECT_EQ(at(0, -0.5f), sky()) << "below it";
  EXPECT_EQ(at(-2.5f, 0), sky()) << "behind its oldest point";
  EXPECT_EQ(at(2.5f, 0), sky()) << "ahead of the object";
}

TEST_F(Trails, ItFacesTheCameraWhenItRunsAwayFromIt) {
  TrailRenderer* t = trail("Away");
  for (float z = 0; z <= 6; z += 1) {
    t->transform().setPosition({0, -1, z});
    frame();
  }
  // The path runs along z one unit below the camera, so a point at depth z appears at y = -5 / (5
  // + z) on the z = 0 plane, and y = -0.9 falls at about z = 0.56. A ribbon spread vertically
  // would be seen edge-on here and miss the pixel.
  EXPECT_EQ(at(0, -0.9f), (raster::Rgba8{255, 0, 0, 255})) << "the near end, seen from above its line";
}

TEST_F(Trails, WidthAndColourGoFromTheNewestPointToTheOldest) {
  TrailRenderer* t = trail("Tapered");
  t->setWidths(1.0f, 0.1f);
  t->setColors({0, 1, 0, 1}, {0, 0, 1, 1});
  t->setTime(9.0f / 60);  // the oldest point is near the end of its life
  sweep(*t);
  // The half-widths run from 0.5 at the newest point to 0.05 at the oldest, so a sample 0.35 off
  // the centre line is inside at one end and outside at the other.
  EXPECT_NE(at(1.8f, 0.35f), sky()) << "wide at the newest end";
  EXPECT_EQ(at(-1.5f, 0.35f), sky()) << "narrow at the oldest";
  const raster::Rgba8 newest = at(1.8f, 0), oldest = at(-1.5f, 0);
  EXPECT_GT(newest.g, newest.b);
  EXPECT_GT(oldest.b, oldest.g);
}

TEST_F(Trails, TheyBlendAndAreHiddenByNearerOpaqueMeshesOnly) {
  mesh("Behind", "Cube", {1, 0, 2}, {1, 1, 1, 1}, {1, 3, 1});
  // Seen from z = -5, the cube at x = -0.6 and z = -2 lines up with x = -0.6 * 5 / 3 = -1 on the
  // trail's plane, the column sampled at the end.
  mesh("InFront", "Cube", {-0.6f, 0, -2}, {1, 1, 1, 1}, {0.3f, 3, 0.3f});
  sweep(*trail("Glass", {1, 0, 0, 0.5f}));
  const raster::Rgba8 overSky = at(0, 0), overCube = at(1, 0), cube = at(1, 1);
  EXPECT_NEAR(overSky.r, (255 + sky().r) / 2, 2) << "half red over the sky";
  EXPECT_NEAR(overSky.b, sky().b / 2, 2);
  EXPECT_GT(overCube.r, overCube.b) << "over the cube behind it";
  EXPECT_NE(overCube, cube);
  EXPECT_EQ(at(-1, 0), at(-1, 1)) << "the nearer cube hides it";
}

// One way to make a drawn trail vanish. The change is a plain function pointer, so the lambdas in
// the table can't capture anything.
struct Unseen {
  const char* what;
  void (*change)(TrailRenderer&, CameraView&);
};

class TrailsNotDrawn : public Trails, public ::testing::WithParamInterface<Unseen> {};

TEST_P(TrailsNotDrawn, LeavesTheFrameToTheSky) {
  TrailRenderer* t = trail("Gone");
  sweep(*t);
  // Proves the trail was visible before the change; without it a trail that never drew would pass
  // every case.
  ASSERT_TRUE(drew("Gone"));
  GetParam().change(*t, cameras->views().front());
  EXPECT_FALSE(drew("Gone"));
  EXPECT_EQ(at(0, 0), sky());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailsNotDrawn,
    ::testing::Values(Unseen{"Disabled", [](TrailRenderer& t, CameraView&) { t.setEnabled(false); }},
                      Unseen{"Inactive", [](TrailRenderer& t, CameraView&) { t.gameObject().setActive(false); }},
                      Unseen{"Destroyed", [](TrailRenderer& t, CameraView&) { destroy(&t); }},
                      Unseen{"OtherLayer", [](TrailRenderer& t, CameraView& v) {
                               t.gameObject().setLayer(5);
                               // Clears only bit 5, so the camera still sees the other layers.
                               v.cullingMask = ~(1u << 5);
                             }},
                      Unseen{"Cleared", [](TrailRenderer& t, CameraView&) {
                               // Emission stops before the clear so that the next frame does not
                               // start a new trail.
                               t.setEmitting(false);
                               t.clear();
                             }},
                      Unseen{"Expired", [](TrailRenderer& t, CameraView&) {
                               t.setEmitting(false);
                               t.setTime(0.001f);
                             }},
                      Unseen{"BehindTheCamera", [](TrailRenderer&, CameraView& v) {
                               // Assigning v replaces the whole view, so its camera handle is
                               // saved first and put back afterwards.
                               const Handle<Component> camera = v.camera;
                               v = CameraView::perspective({0, 0, -5}, Quat::lookRotation({0, 0, -1}), 60, 4.0f / 3,
                                                           0.3f, 100);
                               v.camera = camera;
                             }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Trails, ARestingObjectWithOnePointDrawsNothing) {
  trail("Still");
  frame();
  frame();
  // The object never moves, so there is no stretch of path to span, even after the third frame
  // that drew() runs.
  EXPECT_FALSE(drew("Still"));
}

}  // namespace
}  // namespace kiosa::render::test
