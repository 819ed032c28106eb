// Small scenes compared exactly with committed images. Regenerate after an intended change with
// KIOSA_UPDATE_GOLDEN=1, then look at the images before committing them.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/raster/font_registry.h"
#include "engine/raster/painter2d.h"
#include "engine/raster/primitives.h"
#include "engine/raster/renderer3d.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

// A 12x12 panel: dark 3-texel frame with cut corners, a light 1-texel bevel, a soft fill.
Texture panelTexture() {
  Texture t(12, 12, Rgba8{70, 110, 170, 255});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Distance to the nearest side, 0 to 5: 0 and 1 become the dark frame, 2 the bevel, and 3 to
      // 5 keep the fill.
      const int edge = std::min({x, y, 11 - x, 11 - y});
      if (edge < 2) t.at(x, y) = {20, 30, 60, 255};
      else if (edge == 2) t.at(x, y) = {160, 190, 230, 255};
      // Each sum counts the steps to one corner, so below 2 means the corner texel and its two
      // neighbours along the sides. This runs last so that transparency replaces the frame colour.
      const bool corner = (x + y < 2) || (11 - x + y < 2) || (x + 11 - y < 2) || (22 - x - y < 2);
      if (corner) t.at(x, y) = {0, 0, 0, 0};
    }
  return t;
}

// A round soft sprite: white with alpha falling off from the centre.
Texture discTexture(int size) {
  Texture t(size, size);
  // For an even size the centre falls between texels, at 7.5 for 16. The size must be at least 2,
  // because c is a divisor below.
  const float c = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance in units of the half width: 1 at the middle of each side and more in the corners,
      // where the alpha passed to toByte is negative.
      const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
      t.at(x, y) = {255, 255, 255, toByte(1.0f - d)};
    }
  return t;
}

TEST(Golden, CanvasWithSlicedPanelFillsBlendsAndClippedText) {
  Framebuffer fb(160, 120);
  fb.clear(Rgba8{34, 40, 49, 255});
  Painter2D p(fb);
  const Texture panel = panelTexture();
  const Texture disc = discTexture(16);
  const Texture checker = testing::checkerboard(8, 2, {240, 200, 60, 255}, {200, 80, 40, 255});
  // A single white texel lets the style's colour decide what the filled bars look like.
  const Texture white(1, 1, Rgba8{255, 255, 255, 255});
  const DrawStyle point{Color::white(), BlendMode::Alpha, Filter::Point};

  // Frame and bevel take 3 texels, so a border of 4 keeps them out of the stretched middle, which
  // is plain fill.
  p.drawSliced(panel, {6, 6, 148, 70}, {0, 0, 1, 1}, {4, 4, 4, 4}, point);
  p.drawImage(checker, {14, 14, 24, 24}, {0, 0, 1, 1}, point);
  p.drawImage(checker, {42, 14, 24, 24}, {0, 0, 1, 1}, {Color{1, 1, 1, 0.5f}, BlendMode::Alpha, Filter::Bilinear});
  // A rotated quad.
  const Vec2 c{84, 26};
  std::array<Vertex2D, 4> corners;
  for (int i = 0; i < 4; ++i) {
    // Corner 0 lies at 20 - 90 = -70 degrees, which is up and slightly right of the centre because
    // y grows downwards. The others follow in steps of 90 degrees, with texture corners (0,0),
    // (1,0), (1,1) and (0,1).
    const float a = (20.0f + 90.0f * i) * kDeg2Rad;
    corners[i] = {{c.x + 11 * std::cos(a - kPi * 0.5f), c.y + 11 * std::sin(a - kPi * 0.5f)},
                  {i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f}};
  }
  p.drawQuad(&checker, corners, point);
  // Additive glows over an opaque bar.
  p.fillRect({100, 16, 48, 8}, Color{0.2f, 0.3f, 0.8f, 1});
  p.drawImage(disc, {100, 12, 16, 16}, {0, 0, 1, 1}, {Color{1, 0.5f, 0.2f, 1}, BlendMode::Additive, Filter::Bilinear});
  // The discs span x 100 to 116 and 112 to 128, so both glows add up in the four columns they
  // share. They are also taller than the bar, so they light the panel around it.
  p.drawImage(disc, {112, 12, 16, 16}, {0, 0, 1, 1}, {Color{0.2f, 1, 0.4f, 1}, BlendMode::Additive, Filter::Bilinear});
  // Fill amounts: horizontal, vertical and radial.
  p.drawFilled(white, {100, 30, 48, 4}, {0, 0, 1, 1}, {FillMethod::Horizontal, 0.6f, 0, true}, {Color{0.3f, 0.9f, 0.3f, 1}});
  // 0.35 of 30 pixels is 10.5 and 0.6 of 48 is 28.8, so both bars end between pixels and the image
  // pins how that is drawn.
  p.drawFilled(white, {140, 38, 6, 30}, {0, 0, 1, 1}, {FillMethod::Vertical, 0.35f, 0, true}, {Color{0.9f, 0.3f, 0.3f, 1}});
  p.drawFilled(checker, {104, 40, 28, 28}, {0, 0, 1, 1}, {FillMethod::Radial360, 0.7f, 2, true}, point);
  // Text in Latin and Chinese letters inside the panel.
  const auto font = FontRegistry::shared().chain(FontRegistry::kDefaultFont);
  std::vector<GlyphQuad> glyphs;
  font->layout("Hello \u4F60\u597D", 14, {14, 62}, glyphs);
  p.drawGlyphs(glyphs, Color::white());

  // A scroll view: a list clipped by its mask, faded by a group alpha.
  p.fillRect({6, 82, 148, 32}, Color{0.1f, 0.1f, 0.12f, 1});
  p.pushScissor({10, 86, 140, 24});
  p.pushAlpha(0.8f);
  for (int row = 0; row < 4; ++row) {
    // The mask spans y 86 to 110. Row 0 covers 78 to 89 and loses its top, row 1 fits, row 2
    // covers 102 to 113 and loses its bottom, and row 3 starts at 114 and must not appear at all.
    const float y = 78 + row * 12.0f;
    p.fillRect({10, y, 140, 11}, row % 2 ? Color{0.25f, 0.3f, 0.4f, 1} : Color{0.3f, 0.4f, 0.55f, 1});
    // The vector is shared with the text above and by all rows; clearing it keeps earlier quads
    // out of this draw.
    glyphs.clear();
    font->layout("Item " + std::to_string(row + 1) + " \u7B2C" + std::to_string(row + 1), 10, {14, y + 9}, glyphs);
    p.drawGlyphs(glyphs, Color{1, 0.95f, 0.8f, 1});
  }
  p.popAlpha();
  p.popScissor();
  EXPECT_TRUE(testing::matchesGolden(fb, "canvas_2d"));
}

TEST(Golden, LitPrimitivesWithDepthFogAndClippedGround) {
  Framebuffer fb(160, 120);
  Renderer3D r(fb);
  RenderSettings settings;
  settings.ambient = {0.3f, 0.3f, 0.35f, 1};
  settings.light.direction = {0.4f, -0.8f, 0.45f};
  settings.light.color = {1, 0.95f, 0.85f, 1};
  // The fog has the same colour as the sky, so the far ground fades into the background without a
  // visible edge.
  settings.fog = {true, Color{0.7f, 0.8f, 0.9f, 1}, 6, 30};
  settings.sky = {0.7f, 0.8f, 0.9f, 1};
  r.setSettings(settings);
  r.setCamera(Camera::lookAt({0, 2.2f, -6}, {0, 0.6f, 0}));
  // clear() takes no colour of its own, so the settings with the sky have to be in place before
  // it.
  r.clear();
  const Texture checker = testing::checkerboard(32, 2, {90, 140, 80, 255}, {70, 110, 60, 255});
  Material ground;
  // The material holds only a pointer, so the texture must outlive the draw.
  ground.texture = &checker;
  ground.filter = Filter::Point;
  // The plane reaches 30 units from the origin each way while the camera stands at z = -6, so part
  // of the ground lies behind the viewer and has to be clipped.
  r.drawMesh(makePlane(60, 60, 4), Mat4::trs({0, 0, 0}, Quat::identity(), Vec3::one()), ground);

  Material box;
  box.color = {0.9f, 0.4f, 0.3f, 1};
  // Box and cylinder are set to flat shading, while sphere and capsule keep the material's
  // default, so one image covers both.
  box.shading = Shading::Flat;
  r.drawMesh(makeBox(), Mat4::trs({-1.4f, 0.6f, 0.5f}, Quat::euler({0, 35, 0}), {1.2f, 1.2f, 1.2f}), box);
  Material sphere;
  sphere.color = {0.3f, 0.6f, 0.95f, 1};
  // The radius is 0.5 * 1.6 = 0.8, equal to the height of the centre, so the sphere just touches
  // the ground.
  r.drawMesh(makeSphere(0.5f, 20, 14), Mat4::trs({0.2f, 0.8f, 0}, Quat::identity(), {1.6f, 1.6f, 1.6f}), sphere);
  Material capsule;
  capsule.color = {0.95f, 0.85f, 0.3f, 1};
  r.drawMesh(makeCapsule(0.35f, 1.6f, 16, 5), Mat4::trs({1.7f, 0.8f, 1.2f}, Quat::euler({0, 0, 20}), Vec3::one()), capsule);
  Material cylinder;
  cylinder.color = {0.7f, 0.5f, 0.9f, 1};
  cylinder.shading = Shading::Flat;
  r.drawMesh(makeCylinder(0.4f, 1.0f, 12), Mat4::trs({-3.6f, 0.5f, 2.5f}, Quat::identity(), Vec3::one()), cylinder);
  EXPECT_TRUE(testing::matchesGolden(fb, "scene_3d"));
}

}  // namespace
}  // namespace kiosa::raster
