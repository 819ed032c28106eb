#pragma once
// Clipping of triangles in homogeneous clip space (Sutherland-Hodgman) against the near plane
// (z >= 0), the far plane (z <= w), a guard band around the viewport (|x|, |y| <= kGuardBand * w)
// that keeps projected coordinates inside the rasteriser's fixed-point range, and w > 0.

#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace kiosa::raster {

inline constexpr float kGuardBand = 16.0f;

/// A vertex after the vertex stage: clip position and the attributes interpolated across it.
struct ClipVertex {
  Vec4 clip;
  Color color;  // lit colour
  Vec2 uv;
  float fog = 1;  // 1 no fog, 0 full fog colour
};

ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t);

/// A convex polygon: a triangle grows by at most one vertex per plane.
struct ClipPolygon {
  std::array<ClipVertex, 16> vertices;
  size_t count = 0;
};

/// One bit per plane the point lies outside; a triangle whose vertices' codes OR to 0 needs no
/// clipping, one whose codes AND to non-zero is wholly outside.
int clipOutcode(const Vec4& clip);
/// The part of the triangle inside every plane; count < 3 when nothing is left.
ClipPolygon clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);

}  // namespace kiosa::raster
