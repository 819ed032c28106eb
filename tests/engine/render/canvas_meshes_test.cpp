// Meshes under a canvas: drawn with that canvas at their screen place, not by the cameras.

#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

using ::testing::ElementsAre;

// Places cubes under a canvas and reads pixels back in screen coordinates, with y counted from the
// bottom. The fixture's screen is 160 by 120, so an offset of zero from a full-screen canvas lands
// at (80, 60).
class CanvasMeshes : public RenderFixture {
 protected:
  /// An unlit cube of `size` pixels under `parent`, `offset` from the parent's centre (z: depth).
  MeshRenderer* model(const std::string& name, SceneObject& parent, Vec3 offset, float size, Color color) {
    SceneObject* o = SceneObject::create(name, &parent);
    o->transform().setLocalPosition(offset);
    o->transform().setLocalScale({size, size, size});
    o->addComponent<MeshFilter>()->setMeshName("Cube");
    auto* r = o->addComponent<MeshRenderer>();
    r->setColor(color);
    // Without lighting the cube keeps its exact colour, which the comparisons with kRed and kBlue
    // rely on.
    r->setLighting(Lighting::Unlit);
    return r;
  }
  raster::Rgba8 pixel(int x, int yFromBottom) {
    // Framebuffer rows count from the top. On a screen 120 high, 70 from the bottom is row 120 - 1
    // - 70 = 49.
    return renderer->framebuffer().at(x, player.screen().height - 1 - yFromBottom);
  }
  static constexpr raster::Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
};

TEST_F(CanvasMeshes, DrawWithTheirCanvasInItsOrderAndNotInTheCameras) {
  RenderTrace trace;
  renderer->setTrace(&trace);
  camera("Main", {0, 0, -5}, {0, 0, 0});
  mesh("World", "Cube", {0, 0, 3});
  ui::Canvas* window = canvas("Window", 1);
  node("Image", &window->gameObject(), {0, 0, 10, 10})->addComponent<ui::Image>();
  model("Model", window->gameObject(), {0, 0, 0}, 20, Color{1, 0, 0, 1});
  ui::Canvas* top = canvas("Top", 5);
  node("Image", &top->gameObject(), {0, 0, 10, 10})->addComponent<ui::Image>();
  frame();
  // The list must match in full and in order: the camera's part holds only the world mesh, and the
  // model comes after its own canvas's image and before the canvas of the next order.
  EXPECT_THAT(trace.lines, ElementsAre("clear 48 77 120", "camera Main depth 0", "mesh World", "canvas Window overlay: solid 1",
                                       "mesh Model", "canvas Top overlay: solid 1"));
}

TEST_F(CanvasMeshes, StandAtTheirNodesScreenPlaceAndScale) {
  ui::Canvas* window = canvas("Window");
  // The centre moves to (80 - 40, 60 + 10) = (40, 70), and half of 20 on each side covers x 30 to
  // 50 and y 60 to 80. So (48, 78) is inside and (53, 70) is outside, while (80, 60) would be red
  // only if the offset were ignored.
  model("Model", window->gameObject(), {-40, 10, 0}, 20, Color{1, 0, 0, 1});  // the screen's centre is (80, 60)
  frame();
  EXPECT_EQ(pixel(40, 70), kRed);
  EXPECT_EQ(pixel(48, 78), kRed) << "20 pixels wide: to 50";
  EXPECT_NE(pixel(53, 70), kRed);
  EXPECT_NE(pixel(80, 60), kRed);
}

TEST_F(CanvasMeshes, AreDepthTestedAmongThemselvesWhateverTheOrder) {
  ui::Canvas* window = canvas("Window");
  // Smaller z is nearer. The blue cube spans x 60 to 100 with its front at 50 - 20 = 30. The red
  // one covers x 80 to 100 in front of it. The green one, created last, covers x 60 to 80 with its
  // front at 60 - 10 = 50, so painting in creation order would wrongly show it at x 70.
  model("Far", window->gameObject(), {0, 0, 50}, 40, Color{0, 0, 1, 1});
  model("Near", window->gameObject(), {10, 0, -50}, 20, Color{1, 0, 0, 1});
  model("Hidden", window->gameObject(), {-10, 0, 60}, 20, Color{0, 1, 0, 1});
  frame();
  EXPECT_EQ(pixel(90, 60), kRed) << "nearer, though drawn with the same canvas";
  EXPECT_EQ(pixel(70, 60), kBlue) << "the farther green one is behind the blue one";
}

TEST_F(CanvasMeshes, UnderAnInactiveCanvasTheyAreNotDrawn) {
  ui::Canvas* window = canvas("Window");
  model("Model", window->gameObject(), {0, 0, 0}, 20, Color{1, 0, 0, 1});
  // Only the canvas's object is switched off; the model's own flag is untouched, so it must take
  // its state from its parent.
  window->gameObject().setActive(false);
  frame();
  EXPECT_NE(pixel(80, 60), kRed);
}

}  // namespace
}  // namespace kiosa::render::test
