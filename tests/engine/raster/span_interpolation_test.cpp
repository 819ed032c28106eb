#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/raster/span_interpolation.h"

namespace kiosa::raster {
namespace {

// A span's colours as the 3D pass makes them: numerators and 1/w linear on screen, the colour
// their quotient.
struct SpanCase {
  const char* name;
  int count;
  Linear invW;
  Color first, last;  // the numerators over the span: colour times 1/w at each end
  int mostOff;        // how far from exact any pixel may be
  friend void PrintTo(const SpanCase& s, std::ostream* os) { *os << s.name; }
};

class SegmentedColorsTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SegmentedColorsTest, FollowTheExactColours) {
  const SpanCase& c = GetParam();
  auto numerator = [&](float from, float to) { return Linear{from, (to - from) / float(c.count - 1)}; };
  const Linear r = numerator(c.first.r, c.last.r), g = numerator(c.first.g, c.last.g);
  const Linear b = numerator(c.first.b, c.last.b), a = numerator(c.first.a, c.last.a);
  const auto exact = [&](int k) {
    const float q = 1.0f / c.invW.at(k);
    return Color{r.at(k) * q, g.at(k) * q, b.at(k) * q, a.at(k) * q};
  };
  for (int every : {1, 3}) {  // pixels left out (failed depth) change nothing of the others
    SegmentedColors colors(exact, c.invW, c.count);
    for (int k = 0; k < c.count; k += every) {
      const Rgba8 got = colors.at(k), want = toRgba8(exact(k));
      const int off = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                std::abs(got.a - want.a)});
      EXPECT_LE(off, c.mostOff) << c.name << ": pixel " << k << " of every " << every;
      if (k % SegmentedColors<decltype(exact)>::kSegmentPixels == 0) {
        EXPECT_EQ(got, want) << c.name << ": pixel " << k << " starts a segment";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SegmentedColorsTest,
    ::testing::Values(
        SpanCase{"flat", 70, {0.5f, 0}, {0.1f, 0.2f, 0.4f, 0.5f}, {0.45f, 0.05f, 0.3f, 0.5f}, 1},
        SpanCase{"gentle perspective", 90, {0.5f, 0.00005f}, {0.0f, 0.5f, 0.25f, 0.5f}, {0.5f, 0.0f, 0.45f, 0.5f}, 1},
        // Bright light: the colour passes 1 part of the way, and stays at 255 from there.
        SpanCase{"saturating", 40, {1, 0}, {0.2f, 1.6f, 0.9f, 1}, {1.8f, 0.3f, 1.1f, 1}, 1},
        // 1/w triples along the span: linear would be far off, so every pixel is exact.
        SpanCase{"steep perspective", 60, {0.2f, 0.01f}, {0.0f, 0.2f, 0.1f, 0.2f}, {0.8f, 0.0f, 0.7f, 0.8f}, 0},
        SpanCase{"short", 5, {0.3f, 0.05f}, {0.0f, 0.3f, 0.1f, 0.3f}, {0.5f, 0.0f, 0.5f, 0.5f}, 0}),
    [](const ::testing::TestParamInfo<SpanCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace kiosa::raster
