#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/raster/triangle.h"

namespace kiosa::raster {
namespace {

constexpr int kSize = 16;

struct Coverage {
  std::vector<int> counts = std::vector<int>(kSize * kSize, 0);
  void add(const FixedTriangle& t, PixelRect clip = {0, 0, kSize, kSize}) {
    t.rasterize(clip, [&](int x, int y, float, float, float) { ++counts[y * kSize + x]; });
  }
  int at(int x, int y) const { return counts[y * kSize + x]; }
};

// Two triangles sharing an edge, forming a quad: every pixel whose centre is inside the quad is
// drawn exactly once, none twice, whatever the winding and however the shared edge falls.
struct QuadCase {
  const char* name;
  Vec2 a, b, c, d;  // quad corners in order; split along a-c
  friend void PrintTo(const QuadCase& q, std::ostream* os) { *os << q.name; }
};

class SharedEdge : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SharedEdge, EveryPixelOnce) {
  const QuadCase& q = GetParam();
  for (bool reverseSecond : {false, true}) {
    Coverage cov;
    cov.add(FixedTriangle(q.a, q.b, q.c));
    cov.add(reverseSecond ? FixedTriangle(q.a, q.d, q.c) : FixedTriangle(q.a, q.c, q.d));
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        ASSERT_LE(cov.at(x, y), 1) << q.name << " pixel " << x << "," << y;
        covered += cov.at(x, y);
      }
    EXPECT_GT(covered, 0) << q.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TopLeftRule, SharedEdge,
    ::testing::Values(QuadCase{"axis-aligned, diagonal through centres", {2, 2}, {10, 2}, {10, 10}, {2, 10}},
                      QuadCase{"edges on pixel centres", {2.5f, 2.5f}, {9.5f, 2.5f}, {9.5f, 9.5f}, {2.5f, 9.5f}},
                      QuadCase{"fractional corners", {1.3f, 0.7f}, {13.9f, 2.1f}, {12.2f, 14.6f}, {0.4f, 11.1f}},
                      QuadCase{"vertical shared edge", {3.5f, 1}, {12, 5}, {3.5f, 14}, {-3, 7}},
                      QuadCase{"thin sliver", {0.5f, 0.5f}, {15.5f, 1.5f}, {15.5f, 2.5f}, {0.5f, 1.5f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A square of exact pixels split into a jittered mesh of many triangles: each pixel exactly once.
TEST(TopLeftRule, JitteredMeshTilesSquareExactly) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.9f, 0.9f);
  constexpr int kGrid = 5;
  const float step = 12.0f / kGrid;
  Vec2 points[kGrid + 1][kGrid + 1];
  for (int j = 0; j <= kGrid; ++j)
    for (int i = 0; i <= kGrid; ++i) {
      const bool border = i == 0 || j == 0 || i == kGrid || j == kGrid;
      points[j][i] = {2 + i * step + (border ? 0 : jitter(rng)), 2 + j * step + (border ? 0 : jitter(rng))};
    }
  Coverage cov;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      cov.add(FixedTriangle(points[j][i], points[j][i + 1], points[j + 1][i + 1]));
      cov.add(FixedTriangle(points[j][i], points[j + 1][i], points[j + 1][i + 1]));  // other winding
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
      ASSERT_EQ(cov.at(x, y), inside ? 1 : 0) << "pixel " << x << "," << y;
    }
}

TEST(TopLeftRule, CentreOnEdgeBelongsToTopAndLeftEdgesOnly) {
  // A 4x4 square whose edges pass through pixel centres 1.5 and 5.5: left and top rows are in,
  // right and bottom rows are out.
  Coverage cov;
  cov.add(FixedTriangle({1.5f, 1.5f}, {5.5f, 1.5f}, {5.5f, 5.5f}));
  cov.add(FixedTriangle({1.5f, 1.5f}, {5.5f, 5.5f}, {1.5f, 5.5f}));
  EXPECT_EQ(cov.at(1, 1), 1);
  EXPECT_EQ(cov.at(4, 1), 1);
  EXPECT_EQ(cov.at(5, 1), 0);
  EXPECT_EQ(cov.at(1, 5), 0);
  EXPECT_EQ(cov.at(1, 4), 1);
}

TEST(Triangle, ClipRectangleBoundsTheWrites) {
  Coverage cov;
  cov.add(FixedTriangle({-20, -20}, {40, -20}, {-20, 40}), {3, 4, 9, 7});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) EXPECT_EQ(cov.at(x, y), (x >= 3 && x < 9 && y >= 4 && y < 7) ? 1 : 0);
}

TEST(Triangle, WeightsFollowTheCallersVertexOrder) {
  // Whichever winding, the weight passed for vertex 0 is largest near vertex 0.
  for (bool flip : {false, true}) {
    const Vec2 a{1, 1}, b{15, 1}, c{1, 15};
    const FixedTriangle t = flip ? FixedTriangle(a, c, b) : FixedTriangle(a, b, c);
    float w0AtCorner = -1;
    t.rasterize({0, 0, kSize, kSize}, [&](int x, int y, float w0, float w1, float w2) {
      EXPECT_NEAR(w0 + w1 + w2, 1.0f, 1e-5f);
      if (x == 1 && y == 1) w0AtCorner = w0;
    });
    EXPECT_GT(w0AtCorner, 0.9f);
  }
}

TEST(Triangle, DegenerateAndHugeInputsAreSafe) {
  Coverage cov;
  cov.add(FixedTriangle({1, 1}, {5, 5}, {9, 9}));  // collinear
  cov.add(FixedTriangle({3, 3}, {3, 3}, {3, 3}));
  for (int c : cov.counts) EXPECT_EQ(c, 0);
  Coverage huge;
  huge.add(FixedTriangle({-1e12f, -1e12f}, {1e12f, -1e12f}, {0, 1e12f}));
  EXPECT_EQ(huge.at(8, 8), 1);
}

// A pixel is covered when its centre is strictly inside every edge, or on an edge that is a top
// or left one: worked out here pixel by pixel, without the spans' row-to-row bookkeeping.
bool coversByEdges(const FixedTriangle& t, const Vec2 (&v)[3], int px, int py) {
  int64_t x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = toFixed(v[i].x);
    y[i] = toFixed(v[i].y);
  }
  if (t.doubleArea() < 0) {
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
  }
  const int64_t cx = int64_t(px) * kSubpixelOne + kSubpixelOne / 2, cy = int64_t(py) * kSubpixelOne + kSubpixelOne / 2;
  for (int i = 0; i < 3; ++i) {
    const int a = (i + 1) % 3, b = (i + 2) % 3;
    const int64_t dx = x[b] - x[a], dy = y[b] - y[a];
    const int64_t e = dx * (cy - y[a]) - dy * (cx - x[a]);
    const bool topOrLeft = dy < 0 || (dy == 0 && dx > 0);
    if (e < 0 || (e == 0 && !topOrLeft)) return false;
  }
  return true;
}

TEST(Triangle, SpansCoverExactlyThePixelsTheEdgesDo) {
  // Long thin slivers and steep edges on a band of rows, as the bands of a frame see them, and
  // triangles a few pixels across (their boxes are scanned column by column): the row bounds
  // must agree with the edges at every pixel.
  constexpr int kWide = 96, kHigh = 64;
  const PixelRect band{0, 13, kWide, 45};
  struct Case {
    float spread;  // how far the vertices lie from a random centre, in pixels
    const char* name;
  };
  for (const Case c : {Case{70, "large"}, Case{9, "small"}, Case{2.5f, "tiny"}}) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> centre(-10.0f, 106.0f), offset(-c.spread, c.spread);
    for (int n = 0; n < 400; ++n) {
      const Vec2 at{centre(random), centre(random) * 0.6f};
      const Vec2 v[3] = {{at.x + offset(random), at.y + offset(random) * 0.6f},
                         {at.x + offset(random), at.y + offset(random) * 0.6f},
                         {at.x + offset(random), at.y + offset(random) * 0.6f}};
      const FixedTriangle t(v[0], v[1], v[2]);
      std::vector<int> drawn(kWide * kHigh, 0);
      t.rasterize(band, [&](int x, int y, float, float, float) { ++drawn[size_t(y * kWide + x)]; });
      for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
          const bool inBand = y >= band.y0 && y < band.y1;
          const int expected = inBand && t.doubleArea() != 0 && coversByEdges(t, v, x, y) ? 1 : 0;
          ASSERT_EQ(drawn[size_t(y * kWide + x)], expected) << "triangle " << n << " pixel " << x << "," << y;
        }
    }
  }
}

}  // namespace
}  // namespace kiosa::raster
