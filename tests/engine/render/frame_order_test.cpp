// What a frame draws and in which order, read from the renderer's trace rather than from pixels.

#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

using ::testing::ElementsAre;

class FrameOrder : public RenderFixture {
 protected:
  FrameOrder() { renderer->setTrace(&trace); }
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

TEST_F(FrameOrder, CamerasByDepthEachWithItsCanvasesThenOverlays) {
  mesh("Cube", "Cube", {0, 0, 3});
  const Handle<Component> a = camera("A", {0, 0, -5}, {0, 0, 0}, 1).camera;
  camera("B", {0, 0, -5}, {0, 0, 0}, -1);
  camera("C", {0, 0, -5}, {0, 0, 0}, 1);  // same depth as A, listed after it
  ui::Canvas* inA = solidCanvas("InA", 3);
  inA->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  inA->setWorldCamera(a);
  ui::Canvas* orphan = solidCanvas("Orphan", 1);  // its camera has no view: drawn after the cameras
  orphan->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  orphan->setWorldCamera(&SceneObject::create("Unused camera")->transform());
  solidCanvas("Hud", -4);
  EXPECT_THAT(traced(), ElementsAre("clear 115 158 217", "camera B depth -1", "mesh Cube", "camera A depth 1", "mesh Cube",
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
  mesh("Destroyed", "Cube", {0, 0, 3});
  destroy(scene().members<MeshRenderer>().items().back().get());
  camera("Main", {0, 0, -5}, {0, 0, 0}).cullingMask = ~(1u << 5);
  frame();
  EXPECT_THAT(traced(), ElementsAre("clear 115 158 217", "camera Main depth 0", "mesh Seen"));
  EXPECT_EQ(log.count(LogType::Error, "\"Teapot\""), 1u) << "a missing mesh is reported once, not every frame";
}

TEST_F(FrameOrder, BlendedMeshesFollowOpaqueOnesFarthestFirst) {
  mesh("Near", "Quad", {0, 0, 1})->setBlend(raster::BlendMode::Alpha);
  mesh("Wall", "Cube", {0, 0, 9});
  mesh("Far", "Quad", {0, 0, 6})->setBlend(raster::BlendMode::Additive);
  mesh("Twin1", "Quad", {0.5f, 0, 3})->setBlend(raster::BlendMode::Alpha);
  mesh("Twin2", "Quad", {-0.5f, 0, 3})->setBlend(raster::BlendMode::Alpha);  // same depth: kept in order
  mesh("Floor", "Plane", {0, -1, 0});
  camera("Main", {0, 0, -1}, {0, 0, 10});
  EXPECT_THAT(traced(), ElementsAre("clear 115 158 217", "camera Main depth 0", "mesh Wall", "mesh Floor", "mesh Far",
                                    "mesh Twin1", "mesh Twin2", "mesh Near"));
}

TEST_F(FrameOrder, RenderersJoinAndLeaveAsTheyAreEnabledAndDisabled) {
  MeshRenderer* first = mesh("First", "Cube", {0, 0, 3});
  mesh("Second", "Cube", {0, 0, 3});
  camera("Main", {0, 0, -5}, {0, 0, 0});
  first->setEnabled(false);
  first->setEnabled(true);  // re-enabled: now after Second
  EXPECT_THAT(traced(), ElementsAre("clear 115 158 217", "camera Main depth 0", "mesh Second", "mesh First"));
  EXPECT_EQ(renderer->lastFrame().meshes, 2u);
}

// Each camera's clear applies to the frame as drawn so far.
struct ClearCase {
  const char* name;
  ClearFlags flags;
  raster::Rgba8 expected;
};

class CameraClears : public RenderFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(CameraClears, SecondCameraClearsAsItsFlagsSay) {
  auto* s = SceneObject::create("Settings")->addComponent<RenderSettings>();
  s->setSkyColor({0, 0, 1, 1});
  mesh("Wall", "Quad", {0, 0, 0}, {1, 0, 0, 1}, {100, 100, 1})->setLighting(Lighting::Unlit);
  camera("Below", {0, 0, -5}, {0, 0, 0}, 0);
  CameraView& top = camera("Above", {0, 0, -5}, {0, 0, 0}, 1);
  top.cullingMask = 0;  // draws nothing: the frame shows what its clear left
  top.clearFlags = GetParam().flags;
  top.background = {0, 1, 0, 1};
  frame();
  EXPECT_EQ(renderer->framebuffer().at(80, 60), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, CameraClears,
                         ::testing::Values(ClearCase{"Sky", ClearFlags::Sky, {0, 0, 255, 255}},
                                           ClearCase{"SolidColor", ClearFlags::SolidColor, {0, 255, 0, 255}},
                                           ClearCase{"DepthOnly", ClearFlags::DepthOnly, {255, 0, 0, 255}},
                                           ClearCase{"Nothing", ClearFlags::Nothing, {255, 0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrder, AnEmptySceneIsTheSkyColourAtTheScreenSize) {
  player.screen().width = 90;
  player.screen().height = 160;
  frame();
  const raster::Framebuffer& fb = renderer->framebuffer();
  ASSERT_EQ(fb.width(), 90);
  ASSERT_EQ(fb.height(), 160);
  const raster::Rgba8 sky = raster::toRgba8(rasterSettings(nullptr, nullptr).sky);
  EXPECT_EQ(std::count(fb.pixels().begin(), fb.pixels().end(), sky), 90 * 160);

  auto* s = SceneObject::create("Settings")->addComponent<RenderSettings>();
  s->setSkyColor({0.2f, 0.1f, 0.3f, 1});
  frame();
  EXPECT_EQ(fb.at(0, 0), raster::toRgba8(Color{0.2f, 0.1f, 0.3f, 1}));
  EXPECT_EQ(fb.at(89, 159), fb.at(0, 0));
}

TEST_F(FrameOrder, ADisabledRendererKeepsTheLastFrame) {
  frame();
  renderer->setEnabled(false);
  auto* s = SceneObject::create("Settings")->addComponent<RenderSettings>();
  s->setSkyColor({1, 0, 0, 1});
  frame();
  EXPECT_NE(renderer->framebuffer().at(0, 0), (raster::Rgba8{255, 0, 0, 255}));
  renderer->render();
  EXPECT_EQ(renderer->framebuffer().at(0, 0), (raster::Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace kiosa::render::test
