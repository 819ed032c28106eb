// Whole frames through the frame renderer compared exactly with committed images. Regenerate
// after an intended change with KIOSA_UPDATE_GOLDEN=1, then look at every image before committing.

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

// A 12x12 panel: dark 2-texel frame with cut corners, a light bevel, a soft fill.
raster::Texture panelTexture() {
  raster::Texture t(12, 12, raster::Rgba8{70, 110, 170, 255});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Distance to the nearest side: 0 and 1 are the frame, 2 the bevel, and 3 or more keeps the
      // fill given to the constructor.
      const int edge = std::min({x, y, 11 - x, 11 - y});
      if (edge < 2) t.at(x, y) = {20, 30, 60, 255};
      else if (edge == 2) t.at(x, y) = {160, 190, 230, 255};
      // Each sum is the number of steps from one corner, so the three texels nearest to it are
      // cleared: (0,0), (1,0) and (0,1) at the first. This comes last because it overrides the
      // frame colour.
      if (x + y < 2 || 11 - x + y < 2 || x + 11 - y < 2 || 22 - x - y < 2) t.at(x, y) = {0, 0, 0, 0};
    }
  return t;
}

// A 16x16 crate face: planks with a dark border.
raster::Texture crateTexture() {
  raster::Texture t(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool border = x < 2 || y < 2 || x > 13 || y > 13;
      // Rows 1, 5, 9 and 13. Row 1 lies under the border, which is tested first, so three seams
      // show between planks three texels high.
      const bool seam = y % 4 == 1;
      t.at(x, y) = border ? raster::Rgba8{90, 55, 25, 255} : seam ? raster::Rgba8{150, 100, 50, 255}
                                                                  : raster::Rgba8{205, 150, 85, 255};
    }
  return t;
}

// A 16x16 red heart on transparent texels.
raster::Texture heartTexture() {
  raster::Texture t(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Maps texel centres to about -1.15 to 1.15 across. v is flipped so that row 0 is the top of
      // the heart, and the 0.25 moves the shape down by about 1.6 texels.
      const float u = (x + 0.5f - 8) / 6.5f, v = (8 - y - 0.5f) / 6.5f + 0.25f;
      const float a = u * u + v * v - 1;
      // Inside the heart curve (u^2 + v^2 - 1)^3 = u^2 v^3, where the left side is no greater than
      // the right. Other texels stay as the constructor left them.
      if (a * a * a - u * u * v * v * v <= 0) t.at(x, y) = {225, 50, 70, 255};
    }
  return t;
}

// Scene set-up shared by the golden tests, which build a scene, play one frame and compare it. The
// size is given here, not left to the fixture's default, because the images are compared exactly
// and a new size would need new ones.
class GoldenFrames : public RenderFixture {
 protected:
  GoldenFrames() : RenderFixture(160, 120) {}

  // The component is enabled as soon as it is added, so each setter reaches the player's settings
  // at once. Fog takes the sky's colour, so distant meshes fade into the background. With a start
  // of 6 and an end of 28, a surface 17 away is half fogged, since (17 - 6) / 22 = 0.5.
  void settings(Color sky, float fogStart, float fogEnd) {
    auto* s = SceneObject::create("Settings")->addComponent<SceneRenderSettings>();
    s->setSkyColor(sky);
    s->setFogMode(FogMode::Linear);
    s->setAmbientLight({0.3f, 0.3f, 0.35f, 1});
    s->setFog(true);
    s->setFogColor(sky);
    s->setFogStartDistance(fogStart);
    s->setFogEndDistance(fogEnd);
  }

  void ground() {
    // 32 texels in cells of 2 make 16 squares a side. Point filtering below keeps their edges
    // hard.
    scene().textures().add("ground", checkerboard(32, 2, {90, 140, 80, 255}, {70, 110, 60, 255}));
    MeshRenderer* g = mesh("Ground", "Plane", {0, 0, 0}, Color::white(), {4, 1, 4});
    g->setTexture("ground");
    g->setFilter(raster::Filter::Point);
  }

  // `rect` is measured from the parent's lower-left corner. The text starts at its left edge and
  // is centred in its height.
  ui::Text* text(SceneObject* parent, Rect rect, const std::string& content, int size, Color color) {
    auto* t = node("Text", parent, rect)->addComponent<ui::Text>();
    t->setText(content);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(ui::TextAnchor::MiddleLeft);
    return t;
  }
};

TEST_F(GoldenFrames, TexturedLitMeshesWithDepthFogAndBlending) {
  settings({0.72f, 0.8f, 0.9f, 1}, 6, 28);
  light({50, -30, 0}, {1, 0.95f, 0.85f, 1});
  ground();
  scene().textures().add("crate", crateTexture());
  MeshRenderer* crate = mesh("Crate", "Cube", {-1.3f, 0.6f, 0.4f}, Color::white(), {1.2f, 1.2f, 1.2f}, {0, 30, 0});
  crate->setTexture("crate");
  crate->setLighting(Lighting::Flat);
  crate->setFilter(raster::Filter::Point);
  // A post through the crate: the depth test cuts them where they meet.
  mesh("Post", "Cylinder", {-0.8f, 0.6f, 0.1f}, {0.7f, 0.5f, 0.9f, 1}, {0.5f, 0.8f, 0.5f})->setLighting(Lighting::Flat);
  mesh("Ball", "Sphere", {0.6f, 0.8f, 0}, {0.3f, 0.6f, 0.95f, 1}, {1.5f, 1.5f, 1.5f});
  // About 20 from the camera, between the fog's 6 and 28, so it shows roughly two thirds of the
  // fog colour.
  mesh("Far", "Capsule", {3, 1, 14}, {0.95f, 0.85f, 0.3f, 1});
  MeshRenderer* glass = mesh("Glass", "Quad", {0.2f, 0.7f, -1.6f}, {1, 0.3f, 0.3f, 0.5f}, {1.4f, 0.9f, 1});
  glass->setBlend(raster::BlendMode::Alpha);
  glass->setLighting(Lighting::Unlit);
  MeshRenderer* glow = mesh("Glow", "Quad", {1.6f, 0.5f, -1.2f}, {0.3f, 1, 0.5f, 0.8f}, {0.8f, 0.8f, 1});
  glow->setBlend(raster::BlendMode::Additive);
  glow->setLighting(Lighting::Unlit);
  camera("Main Camera", {0, 2.4f, -6.5f}, {0, 0.7f, 0});
  frame();
  // Ground, crate, post, ball, capsule and the two blended quads. A dropped mesh fails here by
  // count, which says more than a differing image.
  EXPECT_EQ(renderer->lastFrame().meshes, 7u);
  EXPECT_TRUE(matchesGolden(renderer->framebuffer(), "lit_scene"));
}

// Adds nothing to the set-up but gives the canvas test its own suite name. That test has no camera
// or mesh, so the canvas is the whole picture.
class GoldenCanvas : public GoldenFrames {};

TEST_F(GoldenCanvas, SlicedPanelTextAndAClippedScrollArea) {
  ui::Canvas* c = canvas("Canvas");
  SceneObject* root = &c->gameObject();
  // Covers the whole screen and is created first, so the panel and the list lie over it.
  node("Background", root, {0, 0, 160, 120})->addComponent<ui::Image>()->setColor({0.13f, 0.16f, 0.19f, 1});

  SceneObject* panel = node("Panel", root, {6, 56, 148, 58});
  auto* panelImage = panel->addComponent<ui::Image>();
  // Borders of 4 hold the 2-texel frame, the bevel and one texel of fill. The corners with their
  // cuts therefore keep their shape, and the stretched middle is plain fill.
  panelImage->setSprite(sprite(panelTexture(), {4, 4, 4, 4}));
  panelImage->setType(ui::ImageType::Sliced);
  // The escapes are two CJK characters, so one line mixes glyphs of two scripts. The list items
  // below do the same.
  text(panel, {8, 30, 132, 22}, "Hello \u4F60\u597D", 14, Color::white());
  auto* badge = node("Badge", panel, {112, 6, 24, 24})->addComponent<ui::Image>();
  badge->setSprite(sprite(checkerboard(8, 2, {240, 200, 60, 255}, {200, 80, 40, 255})));
  badge->setType(ui::ImageType::Filled);
  badge->setFillMethod(ui::FillMethod::Radial360);
  // 0.7 of a full turn is 252 degrees. The panel shows through the other 108.
  badge->setFillAmount(0.7f);
  text(panel, {8, 6, 100, 20}, "Level 3", 11, {1, 0.9f, 0.5f, 1});

  // A scroll view: the viewport masks a list scrolled so that rows are cut at both edges.
  SceneObject* viewport = node("Viewport", root, {10, 8, 140, 42});
  viewport->addComponent<ui::RectMask2D>();
  // Shifted down by 20, the rows start at 36, 22, 8, -6 and -20 in a viewport 42 high. The first,
  // 36 to 49, loses its top, the fourth, -6 to 7, loses its bottom, and the fifth is wholly
  // outside.
  SceneObject* content = node("Content", viewport, {0, -20, 140, 70});
  for (int row = 0; row < 5; ++row) {
    // Rows are 14 apart but 13 high, which leaves a line of background between them.
    SceneObject* item = node("Item", content, {0, 56.0f - row * 14.0f, 140, 13});
    item->addComponent<ui::Image>()->setColor(row % 2 ? Color{0.25f, 0.3f, 0.4f, 1} : Color{0.3f, 0.4f, 0.55f, 1});
    text(item, {4, 0, 132, 13}, "Item " + std::to_string(row + 1) + " \u7B2C" + std::to_string(row + 1), 10,
         {1, 0.95f, 0.8f, 1});
  }
  frame();
  EXPECT_TRUE(matchesGolden(renderer->framebuffer(), "canvas_ui"));
}

// Translucent images make the order visible, since each tints what was drawn before it. Swapping
// the two canvases would change the colours where they overlap.
TEST_F(GoldenFrames, OverlayCanvasAboveACameraCanvasAboveTheScene) {
  settings({0.55f, 0.7f, 0.85f, 1}, 8, 30);
  light({45, 20, 0});
  ground();
  mesh("Left", "Cube", {-1.2f, 0.5f, 1}, {0.9f, 0.4f, 0.3f, 1}, Vec3::one(), {0, 20, 0})->setLighting(Lighting::Flat);
  mesh("Right", "Sphere", {1.2f, 0.6f, 0.5f}, {0.95f, 0.9f, 0.4f, 1}, {1.2f, 1.2f, 1.2f});
  // Keeps the view's component handle, by which the world canvas finds its pass, rather than a
  // reference into the list of views.
  const Handle<Component> main = camera("Main Camera", {0, 2, -5}, {0, 0.5f, 0}).camera;

  // Drawn in the camera's pass: a tinted band over the lower part of the scene.
  ui::Canvas* world = canvas("WorldCanvas", 50);
  world->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  world->setWorldCamera(main);
  node("Band", &world->gameObject(), {0, 0, 160, 30})->addComponent<ui::Image>()->setColor({0.1f, 0.1f, 0.3f, 0.45f});

  // The HUD: above everything, although its sorting order is lower.
  ui::Canvas* hud = canvas("HUD", -10);
  // From y 100 up to the top of the 120-high screen. The heart and the score are its children,
  // placed from its lower-left corner.
  SceneObject* bar = node("Bar", &hud->gameObject(), {0, 100, 160, 20});
  bar->addComponent<ui::Image>()->setColor({0, 0, 0, 0.55f});
  text(bar, {6, 0, 100, 20}, "Score 120", 12, Color::white());
  auto* heart = node("Heart", bar, {136, 2, 16, 16})->addComponent<ui::Image>();
  heart->setSprite(sprite(heartTexture()));
  // Spans y 10 to 40 while the band ends at 30, so it lies over both the band and the bare scene.
  node("Shade", &hud->gameObject(), {100, 10, 50, 30})->addComponent<ui::Image>()->setColor({1, 1, 1, 0.3f});
  frame();
  // Both the camera canvas and the overlay count.
  EXPECT_EQ(renderer->lastFrame().canvases, 2u);
  EXPECT_TRUE(matchesGolden(renderer->framebuffer(), "overlay_scene"));
}

}  // namespace
}  // namespace kiosa::render::test
