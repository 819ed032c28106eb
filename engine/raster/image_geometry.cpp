/*
 * Computes the vertices and texture coordinates for nine-sliced and partially filled images.
 * Slicing cuts the destination and the texture at matching border lines and pairs up the resulting
 * cells. Filling builds one fan, either a trimmed rectangle or a radial sweep, and derives each
 * vertex's texture coordinate from its place in the full destination, so a partial fill reveals
 * the image instead of squeezing it.
 */
#include "engine/raster/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace kiosa::raster {

namespace {

// Cut positions along one axis: outer edges and the two border lines.
struct Cuts {
  float at[4];
};

// Borders that do not fit are scaled by a common factor. With start 0, length 30 and borders 20
// and 40, the factor is 0.5 and the cuts are 0, 10, 10 and 30, which leaves the middle empty.
Cuts cuts(float start, float length, float first, float second) {
  const float total = first + second;
  if (total > length && total > 0) {
    const float shrink = length / total;
    first *= shrink;
    second *= shrink;
  }
  return {{start, start + first, start + length - second, start + length}};
}

// Maps a point linearly from destination to texture. A zero-sized axis uses the start of the
// texture range to avoid dividing by zero.
Vec2 uvAt(const Rect& destination, const Rect& uv, Vec2 p) {
  const float tx = destination.width != 0 ? (p.x - destination.x) / destination.width : 0;
  const float ty = destination.height != 0 ? (p.y - destination.y) / destination.height : 0;
  return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// There is no capacity check: callers must stay within the polygon's 8 vertices. A rectangle uses
// 4 and a radial fill at most 7.
void add(FanPolygon& polygon, const Rect& destination, const Rect& uv, Vec2 p) {
  polygon.vertices[polygon.count++] = {p, uvAt(destination, uv, p)};
}

void addRect(FanPolygon& polygon, const Rect& destination, const Rect& uv, const Rect& part) {
  add(polygon, destination, uv, {part.x, part.y});
  add(polygon, destination, uv, {part.xMax(), part.y});
  add(polygon, destination, uv, {part.xMax(), part.yMax()});
  add(polygon, destination, uv, {part.x, part.yMax()});
}

// Angle in degrees in [0, 360).
float wrapDegrees(float d) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// Where the ray from the centre at `degrees` (y down, clockwise growing) leaves the rectangle.
Vec2 boundaryPoint(const Rect& r, float degrees) {
  const float rad = degrees * kDeg2Rad;
  const float dx = std::cos(rad), dy = std::sin(rad);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float tx = std::fabs(dx) > 1e-7f ? hw / std::fabs(dx) : 1e30f;
  const float ty = std::fabs(dy) > 1e-7f ? hh / std::fabs(dy) : 1e30f;
  // The nearer of the vertical and horizontal edges is hit first. In a 100x50 rectangle at 45
  // degrees the distances are about 70.7 and 35.4, so the ray leaves through the bottom edge.
  const float t = std::min(tx, ty);
  const Vec2 c = r.center();
  // Clamping removes rounding error that could put the point, and its texture coordinate, just
  // outside the rectangle.
  return {std::clamp(c.x + dx * t, r.x, r.xMax()), std::clamp(c.y + dy * t, r.y, r.yMax())};
}

// Builds the fan from the centre, the starting boundary point, the corners swept over and the end
// point. A quarter turn clockwise from the top of a square has a sweep of 90: only the top right
// corner, at offset 45, is passed, giving four vertices.
void radialFill(FanPolygon& polygon, const Rect& d, const Rect& uv, const FillSpec& fill, float amount) {
  static constexpr float kStart[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // bottom, right, top, left
  const float start = kStart[std::clamp(fill.origin, 0, 3)];
  const float direction = fill.clockwise ? 1.0f : -1.0f;
  const float sweep = amount * 360.0f;
  const Vec2 c = d.center();
  add(polygon, d, uv, c);
  add(polygon, d, uv, boundaryPoint(d, start));
  // Corners passed by the sweep, in sweep order.
  const Vec2 corners[4] = {{d.x, d.y}, {d.xMax(), d.y}, {d.xMax(), d.yMax()}, {d.x, d.yMax()}};
  std::array<std::pair<float, Vec2>, 4> passed;
  size_t passedCount = 0;
  for (const Vec2& corner : corners) {
    const float angle = std::atan2(corner.y - c.y, corner.x - c.x) * kRad2Deg;
    const float offset = wrapDegrees((angle - start) * direction);
    // Both comparisons are strict because a corner exactly at the start or end of the sweep is
    // already added as a boundary point.
    if (offset > 0 && offset < sweep) passed[passedCount++] = {offset, corner};
  }
  // The corners are listed in a fixed order, but the fan needs them in the order the sweep meets
  // them, which depends on origin and direction.
  for (size_t i = 1; i < passedCount; ++i)  // insertion sort by offset
    for (size_t j = i; j > 0 && passed[j].first < passed[j - 1].first; --j) std::swap(passed[j], passed[j - 1]);
  for (size_t i = 0; i < passedCount; ++i) add(polygon, d, uv, passed[i].second);
  add(polygon, d, uv, boundaryPoint(d, start + direction * sweep));
}

}  // namespace

SlicedPatches slicePatches(const Rect& destination, const Rect& uv, Vec2 sourceSize, const SliceBorder& border,
                           float borderScale, bool fillCenter) {
  SlicedPatches result;
  const Cuts xs = cuts(destination.x, destination.width, border.left * borderScale, border.right * borderScale);
  const Cuts ys = cuts(destination.y, destination.height, border.top * borderScale, border.bottom * borderScale);
  const float du = sourceSize.x > 0 ? uv.width / sourceSize.x : 0;
  const float dv = sourceSize.y > 0 ? uv.height / sourceSize.y : 0;
  // Texture cuts use the border texels without borderScale or shrinking, so a squeezed corner
  // still shows its whole source. With a full 0 to 1 range over 64 texels, a left border of 16
  // cuts at 0.25.
  const float us[4] = {uv.x, uv.x + border.left * du, uv.xMax() - border.right * du, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + border.top * dv, uv.yMax() - border.bottom * dv, uv.yMax()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const Rect d{xs.at[col], ys.at[row], xs.at[col + 1] - xs.at[col], ys.at[row + 1] - ys.at[row]};
      // Empty cells are dropped, so without borders only the centre patch remains.
      if (d.width <= 0 || d.height <= 0) continue;
      result.patches[result.count++] = {d, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}};
    }
  return result;
}

FanPolygon fillPolygon(const Rect& destination, const Rect& uv, const FillSpec& fill) {
  FanPolygon polygon;
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  // Written as a negation so that a NaN amount, which passes through clamp, also gives an empty
  // polygon.
  if (!(amount > 0)) return polygon;
  Rect part = destination;
  switch (fill.method) {
    case FillMethod::Horizontal:
      part.width = destination.width * amount;
      // Filling from the right keeps the right edge fixed: x 10, width 100 and amount 0.25 give a
      // part from 85 to 110.
      if (fill.origin == 1) part.x = destination.xMax() - part.width;
      break;
    case FillMethod::Vertical:
      part.height = destination.height * amount;
      if (fill.origin == 0) part.y = destination.yMax() - part.height;  // bottom, in y-down pixels
      break;
    case FillMethod::Radial360:
      // A full circle is simply the whole rectangle, so it leaves the switch and uses the
      // four-corner path.
      if (amount < 1) {
        radialFill(polygon, destination, uv, fill, amount);
        return polygon;
      }
      break;
  }
  addRect(polygon, destination, uv, part);
  return polygon;
}

}  // namespace kiosa::raster
