#pragma once
// Collision shapes in world space and the queries on a single shape: bounds, containment,
// closest point and ray intersection. Spheres and capsules are a core (a point or a segment)
// grown by a radius; boxes are oriented; a plane bounds the solid half-space below it.

#include <algorithm>
#include <optional>

#include "engine/core/math.h"

namespace kiosa {

/// Axis-aligned bounds in world space.
struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool overlaps(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  Bounds merged(const Bounds& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
  }
  Bounds translated(Vec3 d) const { return {min + d, max + d}; }
};

namespace geom {

enum class ShapeKind { Sphere, Capsule, Box, Plane };

inline constexpr float kUnbounded = 1e30f;

struct Shape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 a;                // sphere and box: centre; capsule: one end of the segment; plane: a point on it
  Vec3 b;                // capsule: the other end of the segment
  float radius = 0;      // sphere, capsule
  Quat rotation;         // box
  Vec3 halfExtents;      // box
  Vec3 normal{0, 1, 0};  // plane: points out of the solid side

  static Shape sphere(Vec3 centre, float radius);
  static Shape capsule(Vec3 a, Vec3 b, float radius);
  static Shape box(Vec3 centre, Quat rotation, Vec3 halfExtents);
  static Shape plane(Vec3 point, Vec3 normal);

  Shape translated(Vec3 d) const;
  /// Inline for spheres and capsules, which the step asks about for every collider.
  Bounds bounds() const {
    const Vec3 r = Vec3::one() * radius;
    if (kind == ShapeKind::Sphere) return {a - r, a + r};
    if (kind != ShapeKind::Capsule) return solidBounds();
    const Vec3 low{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Vec3 high{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return {low - r, high + r};
  }
  /// The smallest distance from the centre to the surface; scales the sweep tolerance.
  float thickness() const;
  bool contains(Vec3 p) const;
  /// `p` itself when it lies inside, else the nearest point of the surface.
  Vec3 closestPoint(Vec3 p) const;

 private:
  Bounds solidBounds() const;  // a box's or a plane's
};

struct RayHit {
  float distance = 0;
  Vec3 point;
  Vec3 normal;
};

/// First entry of the ray (unit direction) into the shape within maxDistance. A ray that starts
/// inside a shape does not hit it.
std::optional<RayHit> intersectRay(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance);

/// Closest points of two segments: parameters s on p1-q1 and t on p2-q2.
void closestOnSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t);
Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace geom
}  // namespace kiosa
