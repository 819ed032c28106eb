// How UI draw commands land on the framebuffer: the y and v flips, clips, text and missing assets.

#include "engine/render/canvas_pass.h"
#include "engine/render/font_chains.h"
#include "engine/render/texture_library.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

constexpr raster::Rgba8 kRed{255, 0, 0, 255};
constexpr raster::Rgba8 kBlue{0, 0, 255, 255};

// Counts exact matches in all four channels, so blended edge pixels are left out.
size_t countColor(const raster::Framebuffer& fb, raster::Rgba8 c) {
  return static_cast<size_t>(std::count(fb.pixels().begin(), fb.pixels().end(), c));
}

/// The bounding box [x0, x1) x [y0, y1) of the pixels that differ from `background`.
raster::PixelRect inkBounds(const raster::Framebuffer& fb, raster::Rgba8 background) {
  // The box starts inside out, so the first differing pixel sets all four sides. If no pixel
  // differs it stays {width, height, 0, 0}, whose x1 is below its x0.
  raster::PixelRect r{fb.width(), fb.height(), 0, 0};
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.at(x, y) != background) r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1), std::max(r.y1, y + 1)};
  return r;
}

// Puts images and text on one canvas over a black background and then inspects the finished
// framebuffer. Rectangles are given in screen pixels from the bottom left, while fb() counts rows
// from the top, hence the "120 -" in the tests.
class CanvasMapping : public RenderFixture {
 protected:
  CanvasMapping() {
    // A black sky makes drawn pixels easy to find.
    renderSettings().skyColor = Color::black();
    root = &canvas("Canvas")->gameObject();
  }
  ui::Image* image(Rect rect, Color color = Color::white()) {
    auto* i = node("Image", root, rect)->addComponent<ui::Image>();
    i->setColor(color);
    return i;
  }
  ui::Text* text(Rect rect, const std::string& s, int size) {
    auto* t = node("Text", root, rect)->addComponent<ui::Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setColor(Color::white());
    t->setAlignment(ui::TextAnchor::MiddleLeft);
    // Overflow keeps the text on one line even when it is wider than its rectangle, so ink widths
    // can be compared with a measured width.
    t->setHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    return t;
  }
  const raster::Framebuffer& fb() const { return renderer->framebuffer(); }
  SceneObject* root = nullptr;
};

TEST_F(CanvasMapping, TheScreenOriginIsTheFramebuffersBottomLeft) {
  image({0, 0, 10, 10}, {1, 0, 0, 1});
  frame();
  // Ten pixels up from the bottom of a 120-row image are rows 110 to 119, and the end of the box
  // is exclusive.
  EXPECT_EQ(inkBounds(fb(), {0, 0, 0, 255}), (raster::PixelRect{0, 110, 10, 120}));
  EXPECT_EQ(countColor(fb(), kRed), 100u);
}

TEST_F(CanvasMapping, AQuarterTurnedSquareCoversTheSamePixels) {
  // The turned square takes the triangle path; the upright one the rectangle path.
  ui::Image* turned = image({40, 30, 20, 20}, {1, 0, 0, 1});
  // Turning about the middle keeps the square over its own area; about a corner it would swing
  // away.
  static_cast<ui::RectTransform&>(turned->transform()).setPivot({0.5f, 0.5f});
  turned->transform().setLocalEulerAngles({0, 0, 90});
  image({100, 30, 20, 20}, {0, 0, 1, 1});
  frame();
  EXPECT_EQ(countColor(fb(), kRed), countColor(fb(), kBlue));
  // 20 x 20 pixels. A gap along the diagonal between the two triangles would lower the count, and
  // a spill over the edges would raise it.
  EXPECT_EQ(countColor(fb(), kRed), 400u);
}

TEST_F(CanvasMapping, TheTopOfASpriteIsTheTopOfItsTexture) {
  // Row 0 is red, so red must appear at the upper end of each image on both drawing paths.
  const raster::Texture rows(1, 2, std::vector<raster::Rgba8>{kRed, kBlue});
  ui::Image* simple = image({20, 20, 10, 40});
  simple->setSprite(sprite(rows));
  ui::Image* filled = image({60, 20, 20, 40});  // half filled from the left: the triangle path
  filled->setSprite(sprite(rows));
  filled->setType(ui::ImageType::Filled);
  filled->setFillMethod(ui::FillMethod::Horizontal);
  // Half of 20 pixels fills x 60 to 70, so column 65 is in the filled part and column 75 in the
  // empty one.
  filled->setFillAmount(0.5f);
  frame();
  EXPECT_EQ(fb().at(75, 120 - 40), (raster::Rgba8{0, 0, 0, 255})) << "the unfilled half";
  for (const int x : {25, 65}) {
    EXPECT_EQ(fb().at(x, 120 - 58), kRed) << "column " << x;  // near the top edge (screen y 58)
    EXPECT_EQ(fb().at(x, 120 - 22), kBlue) << "column " << x;  // near the bottom edge (screen y 22)
  }
}

TEST_F(CanvasMapping, TextIsMeasuredWithTheFacesItIsDrawnWith) {
  ui::Text* t = text({10, 40, 140, 40}, "Hello", 20);
  frame();
  const float width = renderer->fonts().chain("Arial.ttf", false).measure("Hello", 20);
  EXPECT_NEAR(t->preferredWidth(), width, 1e-3f) << "the UI must measure with the renderer's fonts";
  const raster::PixelRect ink = inkBounds(fb(), {0, 0, 0, 255});
  // The text starts at the rectangle's left edge, x 10; up to three pixels are allowed for the
  // blank space before the first letter.
  EXPECT_GE(ink.x0, 10);
  EXPECT_LE(ink.x0, 13);
  EXPECT_NEAR(ink.x1, 10 + width, 3.0f);
}

TEST_F(CanvasMapping, AnUnknownFontDrawsWithTheDefaultAndIsReportedOnce) {
  LogCapture log;
  text({10, 40, 140, 40}, "Hello", 20)->setFont("NoSuchFont.ttf");
  // Three frames give a repeated warning the chance to show; the count below must still be one.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_GT(countColor(fb(), {255, 255, 255, 255}), 20u);
  EXPECT_EQ(log.count(LogType::Warning, "NoSuchFont.ttf"), 1u);
}

TEST_F(CanvasMapping, ASpriteWithoutPixelsIsReportedOnceAndTheImageKeepsItsColour) {
  LogCapture log;
  Sprite* s = sprite(raster::Texture(4, 4));
  // image() hands out a pointer to const data, so the cast is needed to empty it. The size still
  // says 4x4, which leaves a sprite with dimensions but no texels.
  std::const_pointer_cast<ImageData>(s->image())->rgba.clear();  // as a sprite whose pixels were not kept
  image({0, 0, 10, 10}, {1, 0, 0, 1})->setSprite(s);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(log.count(LogType::Warning, "has no pixels to draw"), 1u);
  // The whole 10 x 10 square is drawn in plain red, as if the image had no sprite.
  EXPECT_EQ(countColor(fb(), kRed), 100u);
}

// Runs the pass directly on a hand-made draw list, because clips that do not balance are easiest
// to produce that way.
TEST(CanvasPassClips, AClipLeftOpenEndsWithItsCanvas) {
  LogCapture log;
  raster::Framebuffer fb(20, 20);
  fb.clear(raster::Rgba8{0, 0, 0, 255});
  TextureLibrary textures;
  FontChains fonts;
  CanvasPass pass(fb, textures, fonts);
  ui::DrawList list;
  list.beginCanvas({});
  // Pushed and never popped. If it leaked into the second canvas, only 5 x 5 = 25 of the red
  // pixels would survive instead of 400.
  list.add(ui::DrawKind::PushClip).clip = {0, 0, 5, 5};
  list.endCanvas();
  list.beginCanvas({});
  ui::DrawCommand& solid = list.add(ui::DrawKind::Solid);
  solid.corners = {Vec2{0, 0}, Vec2{0, 20}, Vec2{20, 20}, Vec2{20, 0}};
  solid.color = {1, 0, 0, 1};
  list.add(ui::DrawKind::PopClip);  // one pop too many
  list.endCanvas();
  // One pass draws both canvases in turn, so clip state left by the first would still be there for
  // the second.
  for (const ui::CanvasDraw& c : list.canvases()) pass.draw(list, c, nullptr);
  EXPECT_EQ(countColor(fb, kRed), 400u);
  EXPECT_EQ(log.count(LogType::Error, "popScissor"), 1u);
}

}  // namespace
}  // namespace kiosa::render::test

namespace kiosa::render::test {
namespace {

// Canvases draw in bands of rows on the worker pool: every kind of command, crossing bands and
// inside masks, must give the same pixels for one thread as for eight.
class CanvasThreads : public CanvasMapping {
 protected:
  // Builds one scene that mixes the drawing paths: sliced, filled and simple images, with and
  // without a sprite, turned and upright, masked, and text over a lit mesh. The screen size is
  // changed before the first frame, so all the frames compared share it.
  CanvasThreads() {
    player.screen().width = 150;
    player.screen().height = 230;  // not a multiple of the band height
    camera("Main", {0, 3, -6}, {0, 0, 2});
    light({50, 30, 0});
    mesh("Ball", "Sphere", {0, 0.5f, 2}, {0.8f, 0.4f, 0.2f, 1});
    // The second colour has alpha 140, so results depend on drawing order and on each pixel being
    // blended just once; opaque colours would hide such differences.
    raster::Texture texture = checkerboard(16, 3, {250, 200, 30, 255}, {20, 60, 220, 140});
    Sprite* s = sprite(texture, {4, 4, 4, 4});
    for (int i = 0; i < 24; ++i) {
      // The remainders scatter the images so that they overlap: number 5 lands at (115 % 110, 205
      // % 200) = (5, 5), on top of number 0 at the origin. Even ones have alpha 0.6 and odd ones
      // 1.
      ui::Image* img = image({float(i * 23 % 110), float(i * 41 % 200), 30.0f + float(i % 5) * 9, 27}, {1, 1, 1, 0.6f + 0.4f * float(i % 2)});
      // Every image without a sprite is also a Simple one, since i % 6 == 5 implies i % 3 == 2.
      img->setSprite(i % 6 == 5 ? nullptr : s);
      img->setType(i % 3 == 0 ? ui::ImageType::Sliced : i % 3 == 1 ? ui::ImageType::Filled : ui::ImageType::Simple);
      img->setFillAmount(0.7f);
      if (i % 4 == 0) img->transform().setLocalEulerAngles({0, 0, float(i * 11)});
      // Images 2, 10 and 18 become masks: one Simple, one Filled and one Sliced, none of them
      // turned. The child starts 10 pixels to the left of its mask, so part of it has to be cut
      // away.
      if (i % 8 == 2) {
        img->gameObject().addComponent<ui::Mask>();
        auto* inner = node("Inner", &img->gameObject(), {-10, 5, 60, 40})->addComponent<ui::Image>();
        inner->setColor({0.2f, 0.9f, 0.4f, 0.8f});
      }
    }
    text({5, 100, 140, 40}, "Bands 123", 22);
  }
  // Returns a copy of the pixels, because the next frame draws into the renderer's framebuffer
  // again.
  std::vector<raster::Rgba8> pixelsWith(int threads) {
    renderer->setThreadCount(threads);
    frame();
    return {fb().pixels().begin(), fb().pixels().end()};
  }
};

TEST_F(CanvasThreads, OneThreadAndEightDrawTheSamePixels) {
  frame();  // layout and atlases settle
  const std::vector<raster::Rgba8> one = pixelsWith(1);
  const std::vector<raster::Rgba8> eight = pixelsWith(8);
  // Guards against a hollow pass: two black frames would also be equal, so over a quarter of the
  // 150 x 230 pixels must have been drawn on.
  EXPECT_GT(size_t(std::count_if(one.begin(), one.end(), [](raster::Rgba8 p) { return p != raster::Rgba8{0, 0, 0, 255}; })), one.size() / 4);
  EXPECT_TRUE(one == eight);
}

}  // namespace
}  // namespace kiosa::render::test
