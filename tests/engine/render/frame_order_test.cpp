// What a frame draws and in which order, read from the renderer's trace rather than from pixels.

#include <gmock/gmock.h>

#include "engine/physics/camera.h"
#include "engine/render/scene_cameras.h"
#include "engine/ui/image.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

using ::testing::ElementsAre;

// Attaches a trace to the frame renderer and compares the lines of a frame with the expected order
// of clears, cameras, meshes and canvases. `traced()` empties the trace, steps the player once and
// returns that frame's lines, so earlier frames leave nothing in the result. Most scenes are seen
// through the fixture's fixed list of views, and one test swaps in the scene's own `Camera`
// components. Clearing, depth and the sky don't show in the trace's order, so those tests read
// framebuffer pixels instead.
class FrameOrder : public RenderFixture {
 protected:
  FrameOrder() { renderer->setTrace(&trace); }
  // Returns a copy, so a later frame doesn't change lines already taken.
  std::vector<std::string> traced() {
    trace.clear();
    frame();
    return trace.lines;
  }
  /// A canvas with one full-screen solid image.
  ui::Canvas* solidCanvas(const std::string& name, int order) {
    ui::Canvas* c = canvas(name, order);
    node("Image", &c->gameObject(), {0, 0, 160, 120})->addComponent<ui::Image>();
    return c;
  }
  RenderTrace trace;
};

// Sorting order counts only within a stage. InA, with order 3, is drawn in its camera's pass,
// ahead of Orphan with 1, and Hud comes last although its -4 is the lowest.
TEST_F(FrameOrder, CamerasByDepthEachWithItsCanvasesThenOverlays) {
  mesh("Cube", "Cube", {0, 0, 3});
  // The handle is copied out at once because the returned view reference goes stale when B is
  // added.
  const Handle<Component> a = camera("A", {0, 0, -5}, {0, 0, 0}, 1).camera;
  camera("B", {0, 0, -5}, {0, 0, 0}, -1);
  camera("C", {0, 0, -5}, {0, 0, 0}, 1);  // same depth as A, listed after it
  ui::Canvas* inA = solidCanvas("InA", 3);
  inA->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  inA->setWorldCamera(a);
  ui::Canvas* orphan = solidCanvas("Orphan", 1);  // its camera has no view: drawn after the cameras
  orphan->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  // A canvas finds its pass by comparing this component with the `camera` of the views. This
  // transform belongs to none of them.
  orphan->setWorldCamera(&SceneObject::create("Unused camera")->transform());
  solidCanvas("Hud", -4);
  EXPECT_THAT(traced(), ElementsAre("clear 48 77 120", "camera B depth -1", "mesh Cube", "camera A depth 1", "mesh Cube",
                                    "canvas InA camera: solid 1", "camera C depth 1", "mesh Cube",
                                    "canvas Orphan camera: solid 1", "canvas Hud overlay: solid 1"));
}

TEST_F(FrameOrder, OnlyEnabledRenderersOnActiveObjectsOfVisibleLayersDraw) {
  LogCapture log;
  mesh("Seen", "Cube", {0, 0, 3});
  mesh("OtherLayer", "Cube", {0, 0, 3})->gameObject().setLayer(5);
  mesh("Inactive", "Cube", {0, 0, 3})->gameObject().setActive(false);
  mesh("Disabled", "Cube", {0, 0, 3})->setEnabled(false);
  mesh("Unknown", "Teapot", {0, 0, 3});
  SceneObject::create("NoFilter")->addComponent<MeshRenderer>();
  // Must be the last renderer created: the next line destroys whichever one is at the back of the
  // list, which is in order of enabling.
  mesh("Destroyed", "Cube", {0, 0, 3});
  destroy(scene().members<MeshRenderer>().items().back().get());
  // Clears bit 5 alone, so layer 5 is hidden and the other layers stay visible.
  camera("Main", {0, 0, -5}, {0, 0, 0}).cullingMask = ~(1u << 5);
  // With this frame and the one in `traced()`, two frames look for "Teapot", so an error reported
  // per frame would count 2.
  frame();
  EXPECT_THAT(traced(), ElementsAre("clear 48 77 120", "camera Main depth 0", "mesh Seen"));
  EXPECT_EQ(log.count(LogType::Error, "\"Teapot\""), 1u) << "a missing mesh is reported once, not every frame";
}

// Depths from the camera at z -1 are Floor 1 and Wall 10, then Far 7, the twins 4 and Near 2.
// Blended meshes need what lies behind them drawn already, so they follow the opaque ones, even
// the more distant Wall. Creation order differs from the expected order, so an unsorted list would
// fail.
TEST_F(FrameOrder, OpaqueMeshesNearestFirstThenBlendedOnesFarthestFirst) {
  mesh("Near", "Quad", {0, 0, 1})->setBlend(raster::BlendMode::Alpha);
  mesh("Wall", "Cube", {0, 0, 9});
  mesh("Far", "Quad", {0, 0, 6})->setBlend(raster::BlendMode::Additive);
  mesh("Twin1", "Quad", {0.5f, 0, 3})->setBlend(raster::BlendMode::Alpha);
  mesh("Twin2", "Quad", {-0.5f, 0, 3})->setBlend(raster::BlendMode::Alpha);  // same depth: kept in order
  mesh("Floor", "Plane", {0, -1, 0});
  camera("Main", {0, 0, -1}, {0, 0, 10});
  EXPECT_THAT(traced(), ElementsAre("clear 48 77 120", "camera Main depth 0", "mesh Floor", "mesh Wall", "mesh Far",
                                    "mesh Twin1", "mesh Twin2", "mesh Near"));
}

// Both cubes stand in the same place, so depth can't order them and the list's order shows
// through.
TEST_F(FrameOrder, RenderersJoinAndLeaveAsTheyAreEnabledAndDisabled) {
  MeshRenderer* first = mesh("First", "Cube", {0, 0, 3});
  mesh("Second", "Cube", {0, 0, 3});
  camera("Main", {0, 0, -5}, {0, 0, 0});
  first->setEnabled(false);
  first->setEnabled(true);  // re-enabled: now after Second
  EXPECT_THAT(traced(), ElementsAre("clear 48 77 120", "camera Main depth 0", "mesh Second", "mesh First"));
  // Two, not three: leaving and rejoining doesn't list the first renderer twice.
  EXPECT_EQ(renderer->lastFrame().meshes, 2u);
}

TEST_F(FrameOrder, TheSceneCamerasAreTheViewsUnlessOthersAreGiven) {
  LogCapture log;
  // Replaces the fixture's fixed views, so the `Camera` components made below become the views.
  renderer->setCameraSource(std::make_shared<SceneCameras>());
  mesh("Cube", "Cube", {0, 0, 3});
  mesh("Marker", "Sphere", {0, 0, 3})->gameObject().setLayer(5);
  auto makeCamera = [](const char* name, float depth) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition({0, 0, -5});
    auto* c = o->addComponent<Camera>();
    c->setDepth(depth);
    return c;
  };
  // Made before Main but with a greater depth, so creation order alone would put the two passes
  // the wrong way round.
  Camera* top = makeCamera("Top", 2);
  top->setClearFlags(CameraClearFlags::Depth);
  top->setCullingMask(1u << 5);
  top->setRect({0, 0, 0.5f, 1});
  // The complement of Top's mask: the cube is drawn by this camera alone and the marker by Top
  // alone.
  makeCamera("Main", 0)->setCullingMask(~(1u << 5));
  makeCamera("Off", 1)->setEnabled(false);
  ui::Canvas* inTop = solidCanvas("InTop", 0);
  inTop->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  inTop->setWorldCamera(top);
  EXPECT_THAT(traced(), ElementsAre("clear 48 77 120", "camera Main depth 0", "mesh Cube", "camera Top depth 2",
                                    "mesh Marker", "canvas InTop camera: solid 1"));
  // A second frame with the same rectangle, to show that the warning isn't repeated.
  frame();
  EXPECT_EQ(log.count(LogType::Warning, "'Top': its viewport rectangle is drawn full screen"), 1u);
  // The view keeps the component's own projection, although its rectangle covers half the width.
  const CameraView v = SceneCameras::viewOf(*top);
  EXPECT_EQ(v.clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(v.projection.at(0, 0), top->projectionMatrix().at(0, 0));
}

// Each camera's clear applies to the frame as drawn so far.
struct ClearCase {
  const char* name;
  CameraClearFlags flags;
  // The centre pixel once both cameras have drawn.
  raster::Rgba8 expected;
};

class CameraClears : public RenderFixture, public ::testing::WithParamInterface<ClearCase> {};

// The first camera fills the frame with a red unlit quad, whose colour no light alters. The second
// has its own background and draws no mesh, so the centre pixel tells which clear ran: blue for
// the sky, green for the background, red if the colour was left alone.
TEST_P(CameraClears, SecondCameraClearsAsItsFlagsSay) {
  renderSettings().skyColor = {0, 0, 1, 1};
  mesh("Wall", "Quad", {0, 0, 0}, {1, 0, 0, 1}, {100, 100, 1})->setLighting(Lighting::Unlit);
  camera("Below", {0, 0, -5}, {0, 0, 0}, 0);
  // Added last, so the reference stays valid for the changes below.
  CameraView& top = camera("Above", {0, 0, -5}, {0, 0, 0}, 1);
  top.cullingMask = 0;  // draws nothing: the frame shows what its clear left
  top.clearFlags = GetParam().flags;
  top.background = {0, 1, 0, 1};
  frame();
  EXPECT_EQ(renderer->framebuffer().at(80, 60), GetParam().expected);
}

// `Depth` and `Nothing` both leave the colour red and can't be told apart here.
// `NoDepthOutlivesItsClear` checks the depth clear by drawing a farther quad after it.
INSTANTIATE_TEST_SUITE_P(Flags, CameraClears,
                         ::testing::Values(ClearCase{"Skybox", CameraClearFlags::Skybox, {0, 0, 255, 255}},
                                           ClearCase{"SolidColor", CameraClearFlags::SolidColor, {0, 255, 0, 255}},
                                           ClearCase{"Depth", CameraClearFlags::Depth, {255, 0, 0, 255}},
                                           ClearCase{"Nothing", CameraClearFlags::Nothing, {255, 0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrder, AnEmptySceneIsTheSkyColourAtTheScreenSize) {
  // Changed after the renderer was set up for 160x120, so the frame has to follow the screen's
  // present size.
  player.screen().width = 90;
  player.screen().height = 160;
  frame();
  // Held across the frames below, so the later checks read each new frame through the same object.
  const raster::Framebuffer& fb = renderer->framebuffer();
  ASSERT_EQ(fb.width(), 90);
  ASSERT_EQ(fb.height(), 160);
  const raster::Rgba8 sky = raster::toRgba8(renderSettings().skyColor);
  EXPECT_EQ(std::count(fb.pixels().begin(), fb.pixels().end(), sky), 90 * 160);

  renderSettings().skyColor = {0.2f, 0.1f, 0.3f, 1};
  frame();
  EXPECT_EQ(fb.at(0, 0), raster::toRgba8(Color{0.2f, 0.1f, 0.3f, 1}));
  EXPECT_EQ(fb.at(89, 159), fb.at(0, 0));

  // A sky material names a texture, stretched over the frame.
  scene().textures().add("skies/dusk", raster::Texture(1, 2, std::vector<raster::Rgba8>{{200, 0, 0, 255}, {0, 0, 200, 255}}));
  // The name is looked up among the scene's textures, where it was just added. Row 0 of the
  // texture lands on row 0 of the frame, so red is at y 0 and blue at y 159.
  renderSettings().skyboxMaterial = "skies/dusk";
  frame();
  EXPECT_EQ(fb.at(45, 0), (raster::Rgba8{200, 0, 0, 255}));
  EXPECT_EQ(fb.at(45, 159), (raster::Rgba8{0, 0, 200, 255}));
}

// The depth of what was drawn before never hides what is drawn after a clear: the frame's own,
// after frames with or without meshes, and a camera's depth clear.
TEST_F(FrameOrder, NoDepthOutlivesItsClear) {
  const raster::Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  // Large enough to cover the centre at each depth used here. From the camera at z -5 the quad
  // stands at depth 5, then 25, then 45.
  MeshRenderer* near = mesh("Near", "Quad", {0, 0, 0}, {1, 0, 0, 1}, {100, 100, 1});
  near->setLighting(Lighting::Unlit);
  camera("Main", {0, 0, -5}, {0, 0, 0});
  frame();
  ASSERT_EQ(renderer->framebuffer().at(80, 60), red);
  near->transform().setLocalPosition({0, 0, 20});  // behind the depth the last frame wrote
  frame();
  EXPECT_EQ(renderer->framebuffer().at(80, 60), red) << "after a frame with meshes";
  // The frame without meshes comes between depths 25 and 45. If depth 25 survived it, the quad at
  // 45 would fail the depth test and the sky would show.
  near->setEnabled(false);
  frame();
  near->setEnabled(true);
  near->transform().setLocalPosition({0, 0, 40});
  frame();
  EXPECT_EQ(renderer->framebuffer().at(80, 60), red) << "after a frame without";
  // A second camera that clears depth draws a farther quad over the first camera's.
  MeshRenderer* far = mesh("Far", "Quad", {0, 0, 60}, {0, 1, 0, 1}, {300, 300, 1});
  far->setLighting(Lighting::Unlit);
  far->gameObject().setLayer(5);
  // Main stops seeing layer 5, so the green quad can come from the second camera alone. It stands
  // at depth 65, behind the red one at 45, and appears only if Top's depth clear works.
  cameras->views()[0].cullingMask = ~(1u << 5);
  CameraView& top = camera("Top", {0, 0, -5}, {0, 0, 0}, 1);
  top.cullingMask = 1u << 5;
  top.clearFlags = CameraClearFlags::Depth;
  frame();
  EXPECT_EQ(renderer->framebuffer().at(80, 60), green) << "after a depth clear";
}

// Disabling stops the drawing that comes with a player step. A direct `render()` still draws, and
// picks up the sky colour set in the meantime.
TEST_F(FrameOrder, ADisabledRendererKeepsTheLastFrame) {
  frame();
  renderer->setEnabled(false);
  renderSettings().skyColor = {1, 0, 0, 1};
  frame();
  EXPECT_NE(renderer->framebuffer().at(0, 0), (raster::Rgba8{255, 0, 0, 255}));
  renderer->render();
  EXPECT_EQ(renderer->framebuffer().at(0, 0), (raster::Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace kiosa::render::test
