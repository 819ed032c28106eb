#include "engine/render/trail_ribbon.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace kiosa::render {

namespace {

constexpr float kSamePoint = 1e-5f;

}  // namespace

bool buildTrailRibbon(const TrailRenderer& trail, double now, const RibbonView& view, raster::Mesh& out) {
  out.positions.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.indices.clear();
  // The ribbon's centre line goes into `positions` first; the edges replace it below.
  std::vector<Vec3>& line = out.positions;
  std::vector<Color>& colors = out.colors;
  const float lifetime = trail.time();
  auto addPoint = [&](Vec3 p, double taken) {
    if (!line.empty() && Vec3::distance(line.back(), p) < kSamePoint) return;
    const float along = static_cast<float>((now - taken) / lifetime);
    line.push_back(p);
    colors.push_back(trail.colorAt(along));
    out.uvs.push_back({trail.widthAt(along), 0});  // the width, until the edges are made
  };
  for (const TrailPoint& p : trail.points()) addPoint(p.position, p.time);
  if (trail.emitting()) addPoint(trail.transform().position(), now);
  const size_t n = line.size();
  if (n < 2) {
    line.clear();
    colors.clear();
    out.uvs.clear();
    return false;
  }

  // Each point's side: across the line's direction there and the direction it is seen in.
  std::vector<Vec3>& sides = out.normals;
  sides.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 along = line[std::min(i + 1, n - 1)] - line[i > 0 ? i - 1 : 0];
    const Vec3 seen = view.orthographic ? view.forward : line[i] - view.eye;
    sides[i] = Vec3::cross(along, seen).normalized();
  }
  // Points seen end-on borrow the side of a neighbour.
  for (size_t i = 1; i < n; ++i)
    if (sides[i] == Vec3{}) sides[i] = sides[i - 1];
  for (size_t i = n - 1; i-- > 0;)
    if (sides[i] == Vec3{}) sides[i] = sides[i + 1];

  line.resize(2 * n);
  colors.resize(2 * n);
  for (size_t i = n; i-- > 0;) {
    const Vec3 centre = line[i];
    const Vec3 half = sides[i] * (out.uvs[i].x * 0.5f);
    line[2 * i] = centre - half;
    line[2 * i + 1] = centre + half;
    colors[2 * i + 1] = colors[2 * i] = colors[i];
  }
  sides.clear();
  out.uvs.clear();
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  return true;
}

}  // namespace kiosa::render
