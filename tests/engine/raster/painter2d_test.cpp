/*
 * Checks 2D drawing by painting into small framebuffers and comparing exact pixel bytes. The first
 * tests pin the per-pixel arithmetic (blending, rounding division, tinting) that the later
 * expected values rest on. The fixture tests then draw through one painter over opaque black,
 * while the slicing, fill and sampling tests build their own framebuffers and often count pixels
 * still equal to Rgba8{} as untouched. Scissor and alpha are stacks held by the painter, so pushes
 * and pops around a draw decide what reaches the pixels. Where a feature has a simple definition,
 * the test recomputes it pixel by pixel as the reference.
 */
#include <gtest/gtest.h>

#include "engine/raster/painter2d.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

using testing::countPixels;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// Additive mode scales the source colour by its alpha before adding: red is 100 + 255 * 128 / 255
// = 228, green is 100 + 100 * 128 / 255 = 150.2, stored as 150. Sums above 255 clamp instead of
// wrapping.
TEST(BlendArithmetic, StraightAlphaAndAdditive) {
  struct Case {
    const char* name;
    Rgba8 dst, src;
    BlendMode mode;
    Rgba8 expected;
  };
  const Case cases[] = {
      {"opaque source replaces", {10, 20, 30, 255}, {200, 100, 50, 255}, BlendMode::Alpha, {200, 100, 50, 255}},
      {"transparent source keeps", {10, 20, 30, 255}, {200, 100, 50, 0}, BlendMode::Alpha, {10, 20, 30, 255}},
      // 255*128/255 + 0 = 128; 0*128 + 255*127 = 127 (rounded)
      {"half over black and white", {0, 255, 0, 255}, {255, 0, 0, 128}, BlendMode::Alpha, {128, 127, 0, 255}},
      // alpha out = a + d.a * (1 - a): 64 + 128 * 191 / 255 = 64 + 95.87 -> 160
      {"alpha accumulates", {0, 0, 0, 128}, {255, 255, 255, 64}, BlendMode::Alpha, {64, 64, 64, 160}},
      {"additive scales by alpha", {100, 100, 100, 255}, {255, 100, 0, 128}, BlendMode::Additive, {228, 150, 100, 255}},
      {"additive saturates", {200, 200, 200, 100}, {255, 255, 255, 255}, BlendMode::Additive, {255, 255, 255, 255}},
      {"opaque mode ignores alpha", {1, 2, 3, 4}, {9, 8, 7, 0}, BlendMode::Opaque, {9, 8, 7, 0}},
  };
  for (const Case& c : cases) {
    Rgba8 d = c.dst;
    blendPixel(d, c.src, c.mode);
    EXPECT_EQ(d, c.expected) << c.name << ": got " << int(d.r) << "," << int(d.g) << "," << int(d.b) << "," << int(d.a);
  }
}

TEST(BlendArithmetic, Div255RoundsExactly) {
  // The product of two bytes is at most 255 * 255 = 65025, so this range covers whatever a
  // byte-by-byte multiply can hand to div255. Adding 127 rounds to nearest: 127 gives 254 / 255 =
  // 0, while 128 gives 255 / 255 = 1.
  for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(div255(x), (x + 127) / 255) << x;
}

// The lane-packed blend and tint against the byte formulas, for every source, destination and
// alpha (each lane sees one component, so different values in the four lanes cover them all).
TEST(BlendArithmetic, PackedAlphaBlendAndTintMatchTheByteFormulas) {
  // Alphas 0 and 255 are left out here; the table test above covers both ends through blendPixel.
  for (uint32_t a = 1; a < 255; ++a)
    for (uint32_t s = 0; s < 256; ++s)
      for (uint32_t d = 0; d < 256; ++d) {
        // 255 - d and d ^ constant are one-to-one on bytes, so the colour lanes still run through
        // all 256 values while usually differing from their neighbours. A carry leaking from one
        // lane into the next would therefore show up.
        const Rgba8 dst{uint8_t(d), uint8_t(255 - d), uint8_t(d ^ 0x5A), uint8_t(d)};
        const Rgba8 src{uint8_t(s), uint8_t(255 - s), uint8_t(s ^ 0xA5), uint8_t(a)};
        const Rgba8 out = blendAlpha(dst, src);
        // The alpha sum fits a byte: div255(dst.a * (255 - a)) is at most 255 - a, so adding a
        // cannot pass 255 and the cast loses nothing.
        const Rgba8 expected{lerpByte(dst.r, src.r, a), lerpByte(dst.g, src.g, a), lerpByte(dst.b, src.b, a),
                             uint8_t(a + div255(dst.a * (255 - a)))};
        ASSERT_EQ(out, expected) << "a " << a << " s " << s << " d " << d;
      }
  for (uint32_t x = 0; x < 256; ++x)
    for (uint32_t y = 0; y < 256; ++y) {
      // Each channel multiplies a value driven by x with one driven by y, so the 65536 loop steps
      // meet all byte pairs in all four lanes.
      const Rgba8 texel{uint8_t(x), uint8_t(255 - x), uint8_t(x ^ 0x3C), uint8_t(y)};
      const Rgba8 tint{uint8_t(y), uint8_t(y ^ 0x77), uint8_t(255 - y), uint8_t(x)};
      const Rgba8 expected{uint8_t(div255(texel.r * tint.r)), uint8_t(div255(texel.g * tint.g)),
                           uint8_t(div255(texel.b * tint.b)), uint8_t(div255(texel.a * tint.a))};
      ASSERT_EQ(modulate(texel, tint), expected) << x << " " << y;
    }
}

class PainterTest : public ::testing::Test {
 protected:
  // Declared before the painter because members are constructed in declaration order and the
  // painter is built on this framebuffer.
  Framebuffer fb{16, 16};
  Painter2D painter{fb};
  // Over opaque black, a blended white pixel simply shows its own alpha as grey, and the result's
  // alpha stays 255. The expected values below depend on that.
  void SetUp() override { fb.clear(kBlack); }
};

TEST_F(PainterTest, ScissorStackIntersectsAndRestores) {
  painter.pushScissor({2, 2, 10, 10});
  painter.pushScissor({6, 0, 20, 5});  // intersects to x 6..12, y 2..5
  painter.fillRect({0, 0, 16, 16}, Color::white());
  EXPECT_EQ(countPixels(fb, kWhite), 6u * 3u);
  // The first and last pixels of the intersection, followed by the first ones past its right and
  // bottom edges, which are exclusive.
  EXPECT_EQ(fb.at(6, 2), kWhite);
  EXPECT_EQ(fb.at(11, 4), kWhite);
  EXPECT_EQ(fb.at(12, 4), kBlack);
  EXPECT_EQ(fb.at(6, 5), kBlack);
  painter.popScissor();
  // With the inner rectangle popped, the outer 10x10 one applies again. Its 100 pixels include the
  // 18 white ones, which the opaque red replaces.
  painter.fillRect({0, 0, 16, 16}, Color{1, 0, 0, 1});
  EXPECT_EQ(countPixels(fb, Rgba8{255, 0, 0, 255}), 100u);
  painter.popScissor();
  EXPECT_EQ(painter.scissor(), (PixelRect{0, 0, 16, 16}));
}

TEST_F(PainterTest, ScissorClipsTexturedQuadsAndGlyphs) {
  const Texture white(4, 4, kWhite);
  painter.pushScissor({4, 4, 4, 4});
  painter.drawImage(white, {0, 0, 16, 16}, {0, 0, 1, 1});
  const GlyphQuad glyph{&white, 6, 6, 0, 0, 4, 4};
  painter.drawGlyphs(std::span(&glyph, 1), Color{0, 0, 1, 1});
  // The opaque glyph replaces image pixels instead of adding to them, so the 4x4 scissor area
  // still totals 16: 12 white and 4 blue. A higher total would mean that one of the two draws
  // escaped the scissor.
  EXPECT_EQ(countPixels(fb, kWhite) + countPixels(fb, Rgba8{0, 0, 255, 255}), 16u);
  EXPECT_EQ(countPixels(fb, Rgba8{0, 0, 255, 255}), 4u);  // 6..8 x 6..8 of the glyph survive
}

TEST_F(PainterTest, PoppingPastTheBaseLogsAnErrorAndKeepsTheBase) {
  testing::LogCapture log;
  painter.popScissor();
  painter.popAlpha();
  EXPECT_EQ(log.count(LogType::Error), 2u);
  EXPECT_EQ(painter.scissor(), (PixelRect{0, 0, 16, 16}));
  EXPECT_EQ(painter.alpha(), 1.0f);
}

TEST_F(PainterTest, GroupAlphaMultipliesTintAlphaOnce) {
  painter.pushAlpha(0.5f);
  painter.pushAlpha(0.5f);
  painter.fillRect({0, 0, 1, 1}, Color{1, 1, 1, 1});
  // One rounding: 255 * 0.25 = 63.75 -> 64.
  EXPECT_EQ(fb.at(0, 0), (Rgba8{64, 64, 64, 255}));
  painter.popAlpha();
  painter.popAlpha();
  painter.fillRect({1, 0, 1, 1}, Color{1, 1, 1, 0.5f});
  // The tint alone gives 255 * 0.5 = 127.5, rounded to 128. A group alpha left on the stack would
  // make this pixel darker.
  EXPECT_EQ(fb.at(1, 0), (Rgba8{128, 128, 128, 255}));
}

TEST_F(PainterTest, TintModulatesTexels) {
  const Texture t(2, 2, Rgba8{255, 128, 0, 255});
  painter.drawImage(t, {0, 0, 4, 4}, {0, 0, 1, 1}, {Color{0.5f, 1, 1, 1}, BlendMode::Alpha, Filter::Point});
  // A tint of 0.5 becomes byte 128, so red is 255 * 128 / 255 = 128. Green keeps its 128 because
  // its tint is 1.
  EXPECT_EQ(fb.at(2, 2), (Rgba8{128, 128, 0, 255}));
}

TEST_F(PainterTest, PointSampledImageMapsTexelsOneToOne) {
  const Texture t = testing::checkerboard(8, 1, kWhite, Rgba8{255, 0, 0, 255});
  // Eight texels over eight pixels put each pixel centre on a texel centre: pixel 4 + x samples u
  // = (x + 0.5) / 8. As the colours alternate, a shift of one texel along either axis would fail.
  painter.drawImage(t, {4, 4, 8, 8}, {0, 0, 1, 1}, {Color::white(), BlendMode::Alpha, Filter::Point});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(fb.at(4 + x, 4 + y), t.at(x, y)) << x << "," << y;
  EXPECT_EQ(fb.at(3, 4), kBlack);
  EXPECT_EQ(fb.at(12, 4), kBlack);
}

TEST(Painter2DCoverage, AxisAlignedImagesCoverTheSamePixelsAsTheirTwoTriangles) {
  const Texture white(1, 1, kWhite);
  // Edges such as 0.5 and 5.5 run exactly through pixel centres, where a tie rule decides who owns
  // the pixel. The rectangle path and the triangle path must break those ties alike. The last
  // rectangle also reaches past the left and bottom of the frame.
  for (const Rect r : {Rect{1, 1, 5, 5}, Rect{0.5f, 0.5f, 5, 5}, Rect{2.3f, 1.7f, 7.9f, 3.2f}, Rect{-3, 4.5f, 9.5f, 20}}) {
    Framebuffer byRect(16, 16), byTriangles(16, 16);
    Painter2D(byRect).drawImage(white, r, {0, 0, 1, 1});
    Painter2D(byTriangles)
        .drawQuad(&white, {Vertex2D{{r.x, r.y}, {}}, Vertex2D{{r.xMax(), r.y}, {}}, Vertex2D{{r.xMax(), r.yMax()}, {}},
                           Vertex2D{{r.x, r.yMax()}, {}}});
    EXPECT_TRUE(std::equal(byRect.pixels().begin(), byRect.pixels().end(), byTriangles.pixels().begin()))
        << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // Two empty framebuffers would compare equal too, so something must have been drawn.
    EXPECT_GT(countPixels(byRect, kWhite), 0u);
  }
}

// A 6x6 texture: 2-texel corners in four colours, grey edges, white centre.
Texture cornerTexture() {
  Texture t(6, 6, Rgba8{128, 128, 128, 255});
  const Rgba8 corners[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      // A pixel with just one of these flags set lies on an edge strip. It matches no branch below
      // and keeps the grey fill.
      const bool left = x < 2, right = x >= 4, top = y < 2, bottom = y >= 4;
      if (top && left) t.at(x, y) = corners[0];
      else if (top && right) t.at(x, y) = corners[1];
      else if (bottom && right) t.at(x, y) = corners[2];
      else if (bottom && left) t.at(x, y) = corners[3];
      else if (!left && !right && !top && !bottom) t.at(x, y) = kWhite;
    }
  return t;
}

TEST(NineSlice, CornersKeepTheirTexelsAtAnySize) {
  const Texture t = cornerTexture();
  for (const Rect dst : {Rect{1, 1, 14, 9}, Rect{0, 0, 6, 6}, Rect{3, 2, 12, 13}}) {
    Framebuffer fb(16, 16);
    Painter2D painter(fb);
    // Whole-number destinations and point filtering keep the slice borders on pixel boundaries, so
    // corner texels arrive unmixed and can be compared exactly.
    painter.drawSliced(t, dst, {0, 0, 1, 1}, {2, 2, 2, 2}, {Color::white(), BlendMode::Alpha, Filter::Point});
    const int x0 = int(dst.x), y0 = int(dst.y), x1 = int(dst.xMax()), y1 = int(dst.yMax());
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(fb.at(x0 + dx, y0 + dy), t.at(dx, dy));
        EXPECT_EQ(fb.at(x1 - 2 + dx, y0 + dy), t.at(4 + dx, dy));
        EXPECT_EQ(fb.at(x1 - 2 + dx, y1 - 2 + dy), t.at(4 + dx, 4 + dy));
        EXPECT_EQ(fb.at(x0 + dx, y1 - 2 + dy), t.at(dx, 4 + dy));
      }
    // Edges stretch grey, the centre stays white, and nothing is drawn twice or left out.
    EXPECT_EQ(fb.at(x0 + 2, y0), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(fb.at((x0 + x1) / 2, (y0 + y1) / 2), kWhite);
    // For the 14x9 destination, 126 of the 256 pixels are covered and 130 must remain untouched. A
    // gap between slices raises the count, and a spill outside lowers it.
    EXPECT_EQ(countPixels(fb, Rgba8{}), size_t(256 - (x1 - x0) * (y1 - y0)));
  }
}

TEST(NineSlice, BordersShrinkWhenTheDestinationIsTooSmall) {
  // The borders want 2 + 2 = 4 units of a width of 2, so they are halved to 1 each and nothing is
  // left between them. The height of 10 has room for three rows, giving 2 * 3 = 6 patches.
  const SlicedPatches p = slicePatches({0, 0, 2, 10}, {0, 0, 1, 1}, {6, 6}, {2, 2, 2, 2}, 1, true);
  float width = 0;
  for (size_t i = 0; i < p.count; ++i)
    if (p.patches[i].destination.y == 0) width += p.patches[i].destination.width;
  EXPECT_FLOAT_EQ(width, 2.0f);
  EXPECT_EQ(p.count, 6u);  // the zero-width middle column is dropped
}

TEST(NineSlice, BorderScaleAndHollowCentre) {
  // A border scale of 2 turns the 2-texel borders into 4 destination units, yet they still read 2
  // of the 6 texels. Leaving out the centre takes the nine patches down to eight.
  const SlicedPatches p = slicePatches({0, 0, 20, 20}, {0, 0, 1, 1}, {6, 6}, {2, 2, 2, 2}, 2, false);
  EXPECT_EQ(p.count, 8u);
  EXPECT_EQ(p.patches[0].destination, (Rect{0, 0, 4, 4}));
  EXPECT_EQ(p.patches[0].uv.width, 2.0f / 6.0f);
}

struct FillCase {
  const char* name;
  FillSpec fill;
  // Counted in 64ths of the image, not in real pixels: the test draws 16x16, so one unit stands
  // for 4 pixels and a quarter fill is 16. The two sample points below are real pixel coordinates.
  int expectedPixels;
  Vec2 insidePixel, outsidePixel;
};

TEST(FilledImage, AmountsCoverTheExpectedArea) {
  // The third fill value picks the starting side and the last one the turning direction. From the
  // left, three quarters clockwise pass over the top, right and bottom, leaving the lower left
  // quadrant empty, so (12, 12) is filled and (3, 12) is not.
  const FillCase cases[] = {
      {"horizontal from left", {FillMethod::Horizontal, 0.25f, 0, true}, 16, {0, 8}, {4, 8}},
      {"horizontal from right", {FillMethod::Horizontal, 0.5f, 1, true}, 32, {15, 0}, {7, 0}},
      {"vertical from bottom", {FillMethod::Vertical, 0.25f, 0, true}, 16, {5, 15}, {5, 11}},
      {"vertical from top", {FillMethod::Vertical, 0.5f, 1, true}, 32, {5, 0}, {5, 8}},
      {"radial quarter clockwise from top", {FillMethod::Radial360, 0.25f, 2, true}, 16, {12, 3}, {3, 3}},
      {"radial quarter anticlockwise from top", {FillMethod::Radial360, 0.25f, 2, false}, 16, {3, 3}, {12, 3}},
      {"radial half from bottom clockwise", {FillMethod::Radial360, 0.5f, 0, true}, 32, {3, 8}, {12, 8}},
      {"radial three quarters from left", {FillMethod::Radial360, 0.75f, 3, true}, 48, {12, 12}, {3, 12}},
      {"full", {FillMethod::Radial360, 1.0f, 0, true}, 64, {0, 0}, {0, 0}},
      {"empty", {FillMethod::Horizontal, 0.0f, 0, true}, 0, {0, 0}, {0, 0}},
  };
  const Texture white(1, 1, kWhite);
  for (const FillCase& c : cases) {
    Framebuffer fb(16, 16);
    Painter2D painter(fb);
    painter.drawFilled(white, {0, 0, 16, 16}, {0, 0, 1, 1}, c.fill, {Color::white(), BlendMode::Alpha, Filter::Point});
    EXPECT_EQ(countPixels(fb, kWhite), size_t(c.expectedPixels * 4)) << c.name;
    // An empty or full image has no pair of filled and unfilled pixels to probe, so the count
    // alone decides.
    if (c.expectedPixels > 0 && c.expectedPixels < 64) {
      EXPECT_EQ(fb.at(int(c.insidePixel.x), int(c.insidePixel.y)), kWhite) << c.name;
      EXPECT_EQ(fb.at(int(c.outsidePixel.x), int(c.outsidePixel.y)), Rgba8{}) << c.name;
    }
  }
}

// drawImage samples its grid row by row; each pixel must be what sampling the texture at the
// pixel centre's coordinates and blending it gives, scaled up or down, cropped, tinted, clipped.
TEST(BilinearSampling, ImagesDrawTheTexelsSampledAtTheirPixelCentres) {
  Texture texture(7, 5);
  // No formula here exceeds 255 (alpha peaks at 90 + 120 + 20 = 230), so nothing wraps. Unequal
  // width and height help to expose swapped axes.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) texture.at(x, y) = {uint8_t(x * 37), uint8_t(y * 61), uint8_t(x * y * 9), uint8_t(90 + x * 20 + y * 5)};
  struct Case {
    Rect destination, uv;
    DrawStyle style;
  };
  // The second destination starts left of the frame. The last one has u running from -0.3 to 1.3,
  // which needs clamping, and a negative v extent, which flips the image.
  const Case cases[] = {
      {{1.3f, 2.6f, 33.5f, 21.2f}, {0, 0, 1, 1}, {Color::white(), BlendMode::Alpha, Filter::Bilinear}},
      {{-4.0f, 3.0f, 5.5f, 4.5f}, {0.1f, 0.2f, 0.7f, 0.6f}, {Color{0.8f, 0.5f, 1, 0.7f}, BlendMode::Alpha, Filter::Bilinear}},
      {{2, 1, 30, 28}, {0.25f, 0.0f, 0.5f, 1.0f}, {Color{1, 0.3f, 0.6f, 1}, BlendMode::Additive, Filter::Bilinear}},
      {{0.5f, 0.5f, 26, 13}, {0, 0, 1, 1}, {Color::white(), BlendMode::Opaque, Filter::Point}},
      {{3, 4, 14, 10}, {-0.3f, 0.9f, 1.6f, -0.8f}, {Color::white(), BlendMode::Alpha, Filter::Point}},
  };
  for (const Case& c : cases) {
    Framebuffer fb(36, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 36; ++x) fb.at(x, y) = {uint8_t(x * 7), uint8_t(200 - y * 5), 90, uint8_t(100 + x)};
    // Copied before drawing, so pixels outside the clipped area must keep their background values.
    Framebuffer expected = fb;
    Painter2D painter(fb);
    painter.pushScissor({0, 2, 34, 26});
    painter.drawImage(texture, c.destination, c.uv, c.style);
    // The scissor was given as x, y, width and height, while PixelRect holds edges: 26 rows
    // starting at row 2 end at 28.
    const PixelRect area = pixelRectOf(c.destination).intersect({0, 2, 34, 28});
    const Rgba8 tint = toRgba8(c.style.tint);
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x) {
        // Adding 0.5 moves to the pixel centre. In the third case, pixel 2 gives u = 0.25 + 0.5 *
        // (0.5 / 30), about 0.258.
        const float u = c.uv.x + (float(x) + 0.5f - c.destination.x) * (c.uv.width / c.destination.width);
        const float v = c.uv.y + (float(y) + 0.5f - c.destination.y) * (c.uv.height / c.destination.height);
        blendPixel(expected.at(x, y), modulate(texture.sample(u, v, c.style.filter), tint), c.style.blend);
      }
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 36; ++x) ASSERT_EQ(fb.at(x, y), expected.at(x, y)) << "pixel " << x << "," << y;
  }
}

TEST(BilinearSampling, BlendsNeighboursWithFixedWeights) {
  // With two texels, the centres lie at u = 0.25 and 0.75. At 0.5 both weigh half, so blue is 255
  // / 2 = 127.5, rounded to 128.
  Texture t(2, 1);
  t.at(0, 0) = {0, 0, 0, 255};
  t.at(1, 0) = {200, 100, 255, 255};
  EXPECT_EQ(t.sampleBilinear(0.25f, 0.5f), (Rgba8{0, 0, 0, 255}));     // texel centre
  EXPECT_EQ(t.sampleBilinear(0.5f, 0.5f), (Rgba8{100, 50, 128, 255}));  // halfway
  EXPECT_EQ(t.sampleBilinear(-3.0f, 9.0f), (Rgba8{0, 0, 0, 255}));     // clamped
  EXPECT_EQ(t.samplePoint(2.0f, 0.5f), t.at(1, 0));
}

}  // namespace
}  // namespace kiosa::raster
