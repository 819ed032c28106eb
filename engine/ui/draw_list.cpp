/*
 * Collects draw commands into one flat array in which each canvas owns a contiguous range, with
 * the text in one shared string addressed by offsets. A canvas is recorded by beginCanvas, then
 * add and store calls, then endCanvas, which fixes the length of its range. Separately,
 * expandImage turns an image command into triangles by working in the unit square and mapping the
 * points onto the quad through QuadMap.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiosa::ui {

void DrawList::clear() {
  canvases_.clear();
  commands_.clear();
  strings_.clear();
}

void DrawList::beginCanvas(const CanvasDraw& canvas) {
  canvases_.push_back(canvas);
  canvases_.back().firstCommand = static_cast<uint32_t>(commands_.size());
  canvases_.back().commandCount = 0;
}

// Needs a preceding beginCanvas. With 10 commands recorded before the canvas and 14 now, the range
// starts at 10 and counts 4.
void DrawList::endCanvas() {
  CanvasDraw& c = canvases_.back();
  c.commandCount = static_cast<uint32_t>(commands_.size()) - c.firstCommand;
}

// The reference is good only until the next add, which may move the array.
DrawCommand& DrawList::add(DrawKind kind) {
  commands_.emplace_back();
  commands_.back().kind = kind;
  return commands_.back();
}

// An offset is returned rather than a pointer because later appends may move the string.
uint32_t DrawList::store(std::string_view s) {
  const auto at = static_cast<uint32_t>(strings_.size());
  strings_.append(s);
  return at;
}

namespace {

/// Maps points of the unit square onto the command's quad and uv rectangle.
struct QuadMap {
  const DrawCommand& c;
  // s runs left to right and t bottom to top over the quad; texture rows run top to bottom.
  UiVertex at(float s, float t) const {
    // Three corners span the quad, so it is taken as a parallelogram and the top-right corner is
    // not read.
    const Vec2 bl = c.corners[0], tl = c.corners[1], br = c.corners[3];
    return {bl + (br - bl) * s + (tl - bl) * t, {c.uv.x + c.uv.width * s, c.uv.y + c.uv.height * (1 - t)}};
  }
  UiVertex at(Vec2 p) const { return at(p.x, p.y); }
};

void addQuad(const QuadMap& m, float s0, float t0, float s1, float t1, std::vector<UiVertex>& out) {
  if (s1 <= s0 || t1 <= t0) return;
  const UiVertex a = m.at(s0, t0), b = m.at(s0, t1), c = m.at(s1, t1), d = m.at(s1, t0);
  out.insert(out.end(), {a, b, c, a, c, d});
}

/// A quad whose uv grid differs from its position grid (the nine-slice cells).
void addCell(const DrawCommand& cmd, float s0, float t0, float s1, float t1, float u0, float v0, float u1, float v1,
             std::vector<UiVertex>& out) {
  // A border of zero width makes an empty cell, which is dropped here.
  if (s1 <= s0 || t1 <= t0) return;
  QuadMap m{cmd};
  auto vertex = [&](float s, float t, float u, float v) {
    UiVertex p = m.at(s, t);
    p.uv = {cmd.uv.x + cmd.uv.width * u, cmd.uv.y + cmd.uv.height * (1 - v)};
    return p;
  };
  const UiVertex a = vertex(s0, t0, u0, v0), b = vertex(s0, t1, u0, v1), c = vertex(s1, t1, u1, v1),
                 d = vertex(s1, t0, u1, v0);
  out.insert(out.end(), {a, b, c, a, c, d});
}

void expandSliced(const DrawCommand& c, std::vector<UiVertex>& out) {
  // Insets of 0.25 left and right put the column lines at 0, 0.25, 0.75 and 1. The uv lines come
  // from the separate uvInset, so a border shows the same part of the texture whatever the quad's
  // size.
  const float s[4] = {0, c.inset.x, 1 - c.inset.z, 1};
  const float t[4] = {0, c.inset.y, 1 - c.inset.w, 1};
  const float u[4] = {0, c.uvInset.x, 1 - c.uvInset.z, 1};
  const float v[4] = {0, c.uvInset.y, 1 - c.uvInset.w, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !c.fillCenter) continue;
      addCell(c, s[col], t[row], s[col + 1], t[row + 1], u[col], v[row], u[col + 1], v[row + 1], out);
    }
}

constexpr float kTau = 2 * kPi;

float wrapAngle(float a) {
  // fmod keeps the sign of its input, so -90 degrees stays negative and needs a full turn added to
  // become 270.
  a = std::fmod(a, kTau);
  return a < 0 ? a + kTau : a;
}

/// Where a ray from `centre` at `angle` leaves the unit square.
Vec2 exitPoint(Vec2 centre, float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  float t = std::numeric_limits<float>::infinity();
  // A direction almost parallel to an axis skips that axis. From corner (0, 0) straight up the
  // cosine is only rounding noise; if slightly negative, dividing by it would give a distance of 0
  // and collapse the ray onto the corner.
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - centre.x) / d.x);
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - centre.y) / d.y);
  return {std::clamp(centre.x + d.x * t, 0.0f, 1.0f), std::clamp(centre.y + d.y * t, 0.0f, 1.0f)};
}

/// The part of the unit square swept from `start` by `sweep` radians around `centre`, as a fan.
void addWedge(const QuadMap& m, Vec2 centre, float start, float sweep, std::vector<UiVertex>& out) {
  if (std::fabs(sweep) < 1e-6f) return;
  // Six points suffice: the start, at most four corners and the end.
  Vec2 points[6];
  int count = 0;
  points[count++] = exitPoint(centre, start);
  struct Corner {
    Vec2 p;
    float along;
  } corners[4];
  int cornerCount = 0;
  const Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vec2& q : square) {
    const Vec2 rel = q - centre;
    if (rel.sqrLength() < 1e-12f) continue;
    const float phi = std::atan2(rel.y, rel.x);
    const float along = sweep > 0 ? wrapAngle(phi - start) : wrapAngle(start - phi);
    // Corners at either end of the sweep are left out, since exitPoint already supplies those
    // points.
    if (along > 1e-6f && along < std::fabs(sweep) - 1e-6f) corners[cornerCount++] = {q, along};
  }
  for (int i = 1; i < cornerCount; ++i)  // at most four: insertion sort by angle along the sweep
    for (int j = i; j > 0 && corners[j].along < corners[j - 1].along; --j) std::swap(corners[j], corners[j - 1]);
  for (int i = 0; i < cornerCount; ++i) points[count++] = corners[i].p;
  points[count++] = exitPoint(centre, start + sweep);
  const UiVertex hub = m.at(centre);
  for (int i = 0; i + 1 < count; ++i) out.insert(out.end(), {hub, m.at(points[i]), m.at(points[i + 1])});
}

void expandFilled(const DrawCommand& c, std::vector<UiVertex>& out) {
  const QuadMap m{c};
  const float a = clamp01(c.fill.amount);
  if (a <= 0) return;
  const int origin = c.fill.origin & 3;
  const float dir = c.fill.clockwise ? -1.0f : 1.0f;  // y is up: clockwise turns toward smaller angles
  const float quarter = kPi / 2;
  switch (c.fill.method) {
    case FillMethod::Horizontal:
      return origin % 2 == 0 ? addQuad(m, 0, 0, a, 1, out) : addQuad(m, 1 - a, 0, 1, 1, out);
    case FillMethod::Vertical:
      return origin % 2 == 0 ? addQuad(m, 0, 0, 1, a, out) : addQuad(m, 0, 1 - a, 1, 1, out);
    case FillMethod::Radial90: {
      const Vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float low[4] = {0, -quarter, kPi, quarter};  // the quarter of directions into the square
      // Clockwise starts from the quarter's upper angle. From the bottom-left corner at amount 0.5
      // it sweeps from 90 down to 45 degrees, giving one triangle: (0, 0), (0, 1), (1, 1).
      const float start = c.fill.clockwise ? low[origin] + quarter : low[origin];
      return addWedge(m, corner[origin], start, dir * quarter * a, out);
    }
    case FillMethod::Radial180: {
      const Vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float inward[4] = {quarter, 0, -quarter, kPi};
      // The sweep starts along the edge, a quarter turn from the inward direction. Clockwise from
      // the bottom edge it runs from 180 degrees down to 0, so an amount of 0.5 covers the left
      // half.
      const float start = c.fill.clockwise ? inward[origin] + quarter : inward[origin] - quarter;
      return addWedge(m, edge[origin], start, dir * kPi * a, out);
    }
    case FillMethod::Radial360: {
      const float begin[4] = {-quarter, 0, quarter, kPi};
      return addWedge(m, {0.5f, 0.5f}, begin[origin], dir * kTau * a, out);
    }
  }
}

}  // namespace

// Text and clip commands have no triangles and add nothing.
void expandImage(const DrawCommand& command, std::vector<UiVertex>& triangles) {
  switch (command.kind) {
    case DrawKind::Solid:
    case DrawKind::Sprite: return addQuad(QuadMap{command}, 0, 0, 1, 1, triangles);
    case DrawKind::Sliced: return expandSliced(command, triangles);
    case DrawKind::Filled: return expandFilled(command, triangles);
    default: return;
  }
}

}  // namespace kiosa::ui
