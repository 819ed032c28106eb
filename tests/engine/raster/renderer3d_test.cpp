/*
 * Renders small scenes with the software 3D renderer and checks the resulting pixels, depth values
 * and counters. A test sets the settings and camera, clears the frame to the sky colour, draws
 * meshes and then reads the framebuffer. The first group pins single features such as depth
 * testing, culling, clipping, texturing, light and fog, with expected values worked out by hand.
 * The later group draws one scene directly, in batches and on several threads, and demands
 * identical results. Batched draws are finished by endBatch, so pixels and counters are read after
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/raster/primitives.h"
#include "engine/raster/renderer3d.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

using testing::countPixels;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Unlit shading lets the material colour through without lighting, so tests can look for exact
// bytes such as kRed.
Material unlit(Color color) {
  Material m;
  m.color = color;
  m.shading = Shading::Unlit;
  return m;
}

// The camera sits at z = -5 looking along +z. At the plane z = 0 the half height seen is 5 * tan
// 30 = 2.89, so one unit spans about 11 pixels around the centre of the 64x64 frame.
class Renderer3DTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;
  Framebuffer fb{kSize, kSize};
  Renderer3D renderer{fb};
  Rgba8 sky;

  void SetUp() override {
    RenderSettings settings;
    settings.sky = {0, 0, 0, 1};
    renderer.setSettings(settings);
    sky = toRgba8(settings.sky);
    Camera camera;
    camera.position = {0, 0, -5};
    camera.fieldOfView = 60;
    camera.nearClip = 0.3f;
    camera.farClip = 1000;
    renderer.setCamera(camera);
    // Comes after the settings, so that the frame starts out filled with the sky colour chosen
    // above.
    renderer.clear();
  }

  Mesh triangle(bool clockwiseSeenFromCamera) const {
    Mesh m;
    m.positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};  // clockwise seen from -z
    // Swapping two indices reverses the winding and leaves the positions alone, so culling is the
    // one thing that can tell the two triangles apart.
    m.indices = clockwiseSeenFromCamera ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1};
    return m;
  }
};

TEST_F(Renderer3DTest, DepthTestKeepsTheNearerBoxWhateverTheOrder) {
  const Mesh box = makeBox();
  const Mat4 near = Mat4::trs({0, 0, 0}, Quat::identity(), {2, 2, 2});
  const Mat4 far = Mat4::trs({0.5f, 0.5f, 2}, Quat::euler({0, 30, 0}), {4, 4, 4});
  auto draw = [&](bool nearFirst, bool depthTest) {
    renderer.clear();
    Material red = unlit(Color{1, 0, 0, 1}), green = unlit(Color{0, 1, 0, 1});
    red.depthTest = green.depthTest = depthTest;
    if (nearFirst) { renderer.drawMesh(box, near, red); renderer.drawMesh(box, far, green); }
    else { renderer.drawMesh(box, far, green); renderer.drawMesh(box, near, red); }
    // Copied out because the next call draws over the same framebuffer.
    return std::vector<Rgba8>(fb.pixels().begin(), fb.pixels().end());
  };
  const auto nearFirst = draw(true, true);
  const auto farFirst = draw(false, true);
  EXPECT_EQ(nearFirst, farFirst);
  // The framebuffer still holds the far-first picture here, the order in which the near box has to
  // win over pixels already drawn.
  EXPECT_EQ(fb.at(32, 32), kRed);
  EXPECT_GT(countPixels(fb, kGreen), 100u);  // the far box shows around the near one
  EXPECT_GT(countPixels(fb, kRed), 100u);
  // Without the test, the last box drawn covers the centre.
  draw(true, false);
  EXPECT_EQ(fb.at(32, 32), kGreen);
}

TEST_F(Renderer3DTest, CullModesDropTheFacesTheySay) {
  struct Case {
    bool clockwise;
    CullMode cull;
    bool drawn;
  };
  const Case cases[] = {{true, CullMode::Back, true},  {false, CullMode::Back, false}, {true, CullMode::Front, false},
                        {false, CullMode::Front, true}, {true, CullMode::Off, true},    {false, CullMode::Off, true}};
  for (const Case& c : cases) {
    renderer.clear();
    // The counters add up over draws, so each case starts them from zero to see its own single
    // triangle.
    renderer.resetStats();
    Material m = unlit(Color{0, 0, 1, 1});
    m.cull = c.cull;
    renderer.drawMesh(triangle(c.clockwise), Mat4{}, m);
    // Row 34 is about 0.2 units below the centre, well inside the triangle, so the pixel is blue
    // exactly when the triangle was kept.
    EXPECT_EQ(fb.at(32, 34) == kBlue, c.drawn) << "clockwise " << c.clockwise << " cull " << int(c.cull);
    EXPECT_EQ(renderer.stats().trianglesCulled, c.drawn ? 0u : 1u);
  }
}

TEST_F(Renderer3DTest, CameraInsideABoxSeesNothingWithBackFaceCulling) {
  // From the inside, the camera sees just the back of each face. This draw has to come first,
  // since the one with front culling fills the whole frame with red.
  renderer.drawMesh(makeBox({20, 20, 20}), Mat4::trs({0, 0, -5}, Quat::identity(), Vec3::one()), unlit(Color{1, 0, 0, 1}));
  EXPECT_EQ(countPixels(fb, kRed), 0u);
  Material inside = unlit(Color{1, 0, 0, 1});
  inside.cull = CullMode::Front;
  renderer.drawMesh(makeBox({20, 20, 20}), Mat4::trs({0, 0, -5}, Quat::identity(), Vec3::one()), inside);
  EXPECT_EQ(countPixels(fb, kRed), size_t(kSize * kSize));
}

TEST_F(Renderer3DTest, GroundPlaneThroughTheNearPlaneClipsWithoutArtefacts) {
  Camera camera;
  camera.position = {0, 0, 0};
  camera.farClip = 1000;
  renderer.setCamera(camera);
  renderer.clear();
  // Two huge triangles reaching far behind the camera.
  renderer.drawMesh(makePlane(400, 400, 1), Mat4::trs({0, -1, 0}, Quat::identity(), Vec3::one()),
                    unlit(Color{0, 1, 0, 1}));
  // Confirms that the clipping path really ran; without it, the pixel checks below would not be
  // testing it.
  EXPECT_GT(renderer.stats().trianglesClipped, 0u);
  // The plane ends 200 m ahead: its edge is a hair below the horizon row.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The plane's far edge falls within row 32, so that row is left unchecked and the rows on
      // either side must be uniform.
      if (y <= 31) { ASSERT_EQ(fb.at(x, y), sky) << x << "," << y; }
      if (y >= 33) { ASSERT_EQ(fb.at(x, y), kGreen) << x << "," << y; }
    }
  // Written as a positive range test so that a NaN depth fails as well, because comparisons with
  // NaN are false.
  for (float d : fb.depth()) ASSERT_TRUE(d >= 0.0f && d <= 1.0f) << d;
}

TEST_F(Renderer3DTest, TrianglesBehindTheCameraDrawNothing) {
  // The triangle lies 5 units behind the camera. Dividing by its negative view depth would mirror
  // it back onto the screen, so it must be dropped before projection.
  renderer.drawMesh(triangle(true), Mat4::trs({0, 0, -10}, Quat::identity(), Vec3::one()), unlit(Color{1, 0, 0, 1}));
  EXPECT_EQ(countPixels(fb, kRed), 0u);
  EXPECT_EQ(renderer.stats().pixelsWritten, 0u);
}

TEST_F(Renderer3DTest, TextureCoordinatesArePerspectiveCorrect) {
  Camera camera;  // at the origin looking along +z
  renderer.setCamera(camera);
  renderer.clear();
  // A floor strip from z = 2 (v = 1) to z = 9 (v = 0); texture red above v = 0.5, blue below.
  Texture split(1, 2);
  split.at(0, 0) = kRed;
  split.at(0, 1) = kBlue;
  Mesh floor;
  floor.positions = {{-1, -1, 9}, {1, -1, 9}, {1, -1, 2}, {-1, -1, 2}};
  floor.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  floor.indices = {0, 1, 2, 0, 2, 3};
  Material m = unlit(Color::white());
  m.texture = &split;
  m.filter = Filter::Point;
  // Culling is off so that the winding of the strip does not matter to a test about texture
  // coordinates.
  m.cull = CullMode::Off;
  renderer.drawMesh(floor, Mat4{}, m);
  // The texture's midpoint lies at z = 5.5, which projects to row 32 + 32 / (5.5 tan 30) = 42.1;
  // an affine mapping would put the change near row 49.
  EXPECT_EQ(fb.at(32, 40), kRed);
  EXPECT_EQ(fb.at(32, 41), kRed);
  // These rows tell the two mappings apart: an affine one would still show red at both 43 and 48.
  // Row 42 is skipped because the colour change falls inside it.
  EXPECT_EQ(fb.at(32, 43), kBlue);
  EXPECT_EQ(fb.at(32, 48), kBlue);
}

TEST_F(Renderer3DTest, DirectionalLightAndAmbientAddUp) {
  RenderSettings settings;
  settings.sky = {0, 0, 0, 1};
  settings.ambient = {0.25f, 0.25f, 0.25f, 1};
  settings.light.direction = {0, 0, 1};  // shining away from the camera onto the faces it sees
  settings.light.intensity = 0.5f;
  renderer.setSettings(settings);
  renderer.clear();
  for (Shading shading : {Shading::Flat, Shading::Vertex}) {
    Material m;
    m.shading = shading;
    renderer.drawMesh(makeBox(), Mat4::trs({0, 0, 0}, Quat::identity(), {2, 2, 2}), m);
    EXPECT_EQ(fb.at(32, 32), (Rgba8{191, 191, 191, 255})) << int(shading);  // 0.25 + 0.5
  }
  // A face turned away from the light gets the ambient term only.
  settings.light.direction = {0, 0, -1};
  renderer.setSettings(settings);
  renderer.clear();
  renderer.drawMesh(makeBox(), Mat4::trs({0, 0, 0}, Quat::identity(), {2, 2, 2}), Material{});
  // The negative light term counts as zero and does not darken the ambient light: 0.25 * 255 =
  // 63.75, rounded to 64.
  EXPECT_EQ(fb.at(32, 32), (Rgba8{64, 64, 64, 255}));
}

TEST_F(Renderer3DTest, LinearFogReachesTheFogColourAtItsEnd) {
  RenderSettings settings;
  settings.sky = {0, 0, 0, 1};
  // Fog starts at distance 2 and is complete at 12. At 6 the surface keeps (12 - 6) / 10 = 0.6 of
  // its colour: red is 0.6 * 255 = 153 and blue is 0.4 * 255 = 102.
  settings.fog = {true, Color{0, 0, 1, 1}, 2, 12};
  renderer.setSettings(settings);
  renderer.clear();
  // The wall is so thin that its front face lies just 0.005 nearer than its centre, too little to
  // change the rounded fog values.
  const Mesh wall = makeBox({4, 4, 0.01f});
  renderer.drawMesh(wall, Mat4::trs({0, 0, 20}, Quat::identity(), {10, 10, 1}), unlit(Color{1, 0, 0, 1}));  // 25 m away
  EXPECT_EQ(fb.at(32, 32), kBlue);
  renderer.clear();
  renderer.drawMesh(wall, Mat4::trs({0, 0, -4}, Quat::identity(), Vec3::one()), unlit(Color{1, 0, 0, 1}));  // 1 m away
  EXPECT_EQ(fb.at(32, 32), kRed);
  // Clearing resets depth along with colour; otherwise the wall at 6 m would lose the depth test
  // to the one drawn at 1 m.
  renderer.clear();
  renderer.drawMesh(wall, Mat4::trs({0, 0, 1}, Quat::identity(), {5, 5, 1}), unlit(Color{1, 0, 0, 1}));  // 6 m
  EXPECT_EQ(fb.at(32, 32), (Rgba8{153, 0, 102, 255}));  // 60 % of the way from fog to red
}

TEST_F(Renderer3DTest, InconsistentMeshLogsAndDrawsNothing) {
  testing::LogCapture log;
  Mesh bad = triangle(true);
  // The mesh has three positions, so index 7 is invalid. Three indices are added to keep the count
  // a multiple of three, leaving the range as the one fault. The valid first triangle must not be
  // drawn either.
  bad.indices.push_back(7);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  renderer.drawMesh(bad, Mat4{}, unlit(Color{1, 0, 0, 1}));
  EXPECT_TRUE(log.contains(LogType::Error, "out of range"));
  EXPECT_EQ(countPixels(fb, kRed), 0u);
}

}  // namespace
}  // namespace kiosa::raster

namespace kiosa::raster {
namespace {

// Overlapping lit, fogged, blended and textured meshes crossing many bands of rows, drawn in one
// batch and outside one.
struct Rendered {
  Framebuffer fb{97, 211};  // not a multiple of the band height
  RenderStats stats;
};

/// `groundDivisions` 260 gives the ground more triangles than a batch holds at once.
Rendered renderBusyScene(int threads, bool batched, int groundDivisions = 6) {
  Rendered out;
  Framebuffer& fb = out.fb;
  Renderer3D r(fb);
  r.setThreadCount(threads);
  RenderSettings settings;
  settings.fog = {true, Color{0.7f, 0.8f, 0.9f, 1}, 4, 30};
  r.setSettings(settings);
  r.setCamera(Camera::lookAt({0, 6, -10}, {0, 0, 4}));
  r.clear();
  // The texture and the meshes below live until after endBatch, which is where queued draws are
  // carried out.
  Texture checker(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.at(x, y) = (x + y) % 2 ? Rgba8{250, 240, 20, 255} : Rgba8{20, 40, 200, 160};
  const Mesh ground = makePlane(40, 40, groundDivisions), sphere = makeSphere(0.8f, 12, 8), capsule = makeCapsule(0.4f, 1.6f, 10, 3);
  if (batched) r.beginBatch();
  Material floor;
  floor.texture = &checker;
  r.drawMesh(ground, Mat4{}, floor);
  for (int i = 0; i < 40; ++i) {
    // This material goes out of scope at the end of the iteration while the batch is still open,
    // so a queued draw cannot rely on it staying alive.
    Material m;
    m.color = {0.2f + float(i % 5) * 0.15f, 0.5f, 0.9f - float(i % 3) * 0.2f, i % 4 == 0 ? 0.5f : 1.0f};
    // Blended results depend on drawing order, so threads and batches must keep the order of
    // submission. The alpha test comes first: 28 is divisible by both 4 and 7 and becomes Alpha,
    // not Additive.
    m.blend = i % 4 == 0 ? BlendMode::Alpha : i % 7 == 0 ? BlendMode::Additive : BlendMode::Opaque;
    m.depthWrite = m.blend == BlendMode::Opaque;
    m.shading = i % 2 ? Shading::Flat : Shading::Vertex;
    const Vec3 at{float(i % 8) * 1.3f - 4.5f, 0.6f, float(i / 8) * 1.7f - 1};
    r.drawMesh(i % 2 ? sphere : capsule, Mat4::trs(at, Quat::euler({0, float(i * 23), 10}), Vec3::one()), m);
  }
  if (batched) r.endBatch();
  // Read after endBatch, since triangles in a batch are set up and their pixels written by then.
  out.stats = r.stats();
  return out;
}

TEST(Renderer3DThreads, PixelsAreTheSameForAnyThreadCountAndWithOrWithoutABatch) {
  const Rendered first = renderBusyScene(1, false);
  const Framebuffer& one = first.fb;
  // One thread with a batch isolates batching, and eight threads without one isolate threading;
  // the other two pairs combine them.
  for (const auto& [threads, batched] : {std::pair{1, true}, std::pair{8, true}, std::pair{8, false}, std::pair{3, true}}) {
    const Rendered second = renderBusyScene(threads, batched);
    const Framebuffer& other = second.fb;
    const RenderStats &a = first.stats, &b = second.stats;
    // Equal pixelsWritten also compares writes that were later covered, which the final picture
    // cannot show.
    EXPECT_EQ(std::tuple(a.trianglesSubmitted, a.trianglesCulled, a.trianglesClipped, a.pixelsWritten),
              std::tuple(b.trianglesSubmitted, b.trianglesCulled, b.trianglesClipped, b.pixelsWritten))
        << threads << " threads, batched " << batched;
    ASSERT_EQ(other.pixels().size(), one.pixels().size());
    size_t differing = 0;
    // Counts the differences so that a failure tells how widespread it is, not just where the
    // first one lies.
    for (size_t i = 0; i < one.pixels().size(); ++i) differing += !(one.pixels()[i] == other.pixels()[i]);
    EXPECT_EQ(differing, 0u) << threads << " threads, batched " << batched;
    EXPECT_TRUE(std::equal(one.depth().begin(), one.depth().end(), other.depth().begin()));
  }
}

// A batch too large to hold is drawn in parts as it fills, each part after the meshes before it.
TEST(Renderer3DThreads, ABatchTooLargeToHoldDrawsTheSamePixels) {
  const Rendered direct = renderBusyScene(1, false, 260), batched = renderBusyScene(8, true, 260);
  // The ground alone has 260 * 260 * 2 = 135200 triangles, above 2^17 = 131072.
  EXPECT_GT(direct.stats.trianglesSubmitted, size_t(1) << 17);
  EXPECT_EQ(direct.stats.pixelsWritten, batched.stats.pixelsWritten);
  EXPECT_TRUE(std::ranges::equal(direct.fb.pixels(), batched.fb.pixels()));
  EXPECT_TRUE(std::ranges::equal(direct.fb.depth(), batched.fb.depth()));
}

// Meshes in a batch are set up when it ends: each must still see the camera and settings it was
// drawn with.
TEST(Renderer3DThreads, ABatchKeepsTheCameraAndSettingsOfEachDraw) {
  auto render = [](bool batched) {
    Framebuffer fb(64, 48);
    Renderer3D r(fb);
    r.setCamera(Camera::lookAt({0, 0, -5}, {0, 0, 0}));
    r.clear();
    const Mesh quad = makePlane(1.5f, 1.5f, 1);
    const Mat4 facing = Mat4::trs({-1, 0, 0}, Quat::euler({-90, 0, 0}), Vec3::one());
    if (batched) r.beginBatch();
    r.drawMesh(quad, facing, unlit(Color{1, 0, 0, 1}));
    // Both state changes fall between the two draws. If a batch applied the final state to
    // everything, the first quad would be fogged and drawn from the wrong camera position.
    RenderSettings fogged;
    fogged.fog = {true, Color{0, 0, 1, 1}, 0, 8};
    r.setSettings(fogged);
    r.setCamera(Camera::lookAt({1, 0, -5}, {1, 0, 0}));
    r.drawMesh(quad, facing, unlit(Color{1, 0, 0, 1}));
    if (batched) r.endBatch();
    return fb;
  };
  const Framebuffer direct = render(false), batched = render(true);
  // Only the first quad can be pure red: the second lies 5 units away in fog running from 0 to 8
  // and keeps 3 / 8 of its red.
  EXPECT_GT(countPixels(direct, Rgba8{255, 0, 0, 255}), 0u) << "the first quad is drawn without fog";
  EXPECT_EQ(countPixels(direct, Rgba8{255, 0, 0, 255}), countPixels(batched, Rgba8{255, 0, 0, 255}));
  EXPECT_TRUE(std::ranges::equal(direct.pixels(), batched.pixels()));
}

}  // namespace
}  // namespace kiosa::raster
