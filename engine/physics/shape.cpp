/*
 * Builds world-space shapes and answers geometric queries on one shape at a time. Spheres and
 * capsules share most code, because a sphere stores its centre as both ends of the segment. Boxes
 * are handled by turning the point or ray into the box's own frame and turning the result back. A
 * ray query first rejects an origin inside the shape, then picks the routine for its kind; a
 * capsule is tested as two spheres and a cylinder side.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace kiosa {

namespace geom {
namespace {

Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float comp(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void setComp(Vec3& v, int i, float x) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = x; }

// Solves t² + 2bt + cc = 0, which needs a unit direction. From 5 in front of a sphere of radius 1,
// b = -5 and cc = 24, so disc = 1 and t = 4.
std::optional<float> raySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
  Vec3 m = o - c;
  float b = Vec3::dot(m, d);
  float cc = Vec3::dot(m, m) - r * r;
  // The origin is outside and the ray points away, so no crossing lies ahead.
  if (cc > 0 && b > 0) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0) return std::nullopt;
  return t;
}

// Tests the curved side alone. The quadratic is that of an endless cylinder multiplied by dd,
// which avoids normalising the axis.
std::optional<float> rayCylinder(Vec3 o, Vec3 n, Vec3 p, Vec3 q, float r) {
  Vec3 d = q - p, m = o - p;
  float dd = Vec3::dot(d, d), md = Vec3::dot(m, d), nd = Vec3::dot(n, d);
  float mn = Vec3::dot(m, n), mm = Vec3::dot(m, m);
  float a = dd - nd * nd;  // |n| = 1
  if (dd < 1e-12f || std::fabs(a) < 1e-9f) return std::nullopt;  // degenerate, or parallel to the axis
  float k = mm - r * r;
  float c = dd * k - md * md;
  float b = dd * mn - nd * md;
  float disc = b * b - a * c;
  if (disc < 0) return std::nullopt;
  float t = (-b - std::sqrt(disc)) / a;
  if (t < 0) return std::nullopt;
  // The hit's position along the axis, scaled by dd, so 0 to dd spans p to q. Hits past the ends
  // are left to the capsule's end spheres.
  float along = md + t * nd;
  if (along < 0 || along > dd) return std::nullopt;
  return t;
}

// Clips the ray against three pairs of faces: the latest entry and the earliest exit bound the
// part inside the box. The axis of the latest entry gives the normal.
std::optional<RayHit> rayBox(const Shape& s, Vec3 origin, Vec3 dir, float maxDistance) {
  Quat inv = s.rotation.inverse();
  Vec3 o = inv * (origin - s.a), d = inv * dir;
  float tEnter = -kUnbounded, tExit = kUnbounded;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    float oi = comp(o, i), di = comp(d, i), h = comp(s.halfExtents, i);
    // Parallel to this pair of faces, where dividing would blow up: the ray is either between them
    // all along or misses the box.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -h || oi > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    float sign = -1;
    // A swap means the ray comes in through the high face, so the normal points along the positive
    // axis. From x = -5 towards +x with half extent 1, t1 = 4 and t2 = 6 stay in order and the
    // sign is -1.
    if (t1 > t2) { std::swap(t1, t2); sign = 1; }
    if (t1 > tEnter) { tEnter = t1; enterAxis = i; enterSign = sign; }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // The axis is still -1 if all three were skipped as parallel, as with a zero direction.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;  // inside, or behind
  Vec3 localNormal;
  setComp(localNormal, enterAxis, enterSign);
  return RayHit{tEnter, origin + dir * tEnter, s.rotation * localNormal};
}

}  // namespace

Shape Shape::sphere(Vec3 centre, float radius) {
  Shape s;
  s.kind = ShapeKind::Sphere;
  s.a = s.b = centre;
  s.radius = radius;
  return s;
}

Shape Shape::capsule(Vec3 a, Vec3 b, float radius) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = radius;
  return s;
}

Shape Shape::box(Vec3 centre, Quat rotation, Vec3 halfExtents) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.a = s.b = centre;
  s.rotation = rotation;
  // Negative extents would make contains fail everywhere and give std::clamp reversed limits.
  s.halfExtents = absv(halfExtents);
  return s;
}

Shape Shape::plane(Vec3 point, Vec3 normal) {
  Shape s;
  s.kind = ShapeKind::Plane;
  s.a = s.b = point;
  Vec3 n = normal.normalized();
  // A zero normal would make every point count as solid, so up is used instead.
  s.normal = n.sqrLength() > 0 ? n : Vec3::up();
  return s;
}

Shape Shape::translated(Vec3 d) const {
  Shape s = *this;
  s.a += d;
  s.b += d;
  return s;
}

Bounds Shape::solidBounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return bounds();
    case ShapeKind::Box: {
      // Each rotated axis adds its absolute reach. A box of half extents 1 turned 45 degrees about
      // y reaches about 1.414 in x and z.
      Vec3 e = absv(rotation * Vec3::right()) * halfExtents.x + absv(rotation * Vec3::up()) * halfExtents.y +
               absv(rotation * Vec3::forward()) * halfExtents.z;
      return {a - e, a + e};
    }
    case ShapeKind::Plane: break;
  }
  return {Vec3::one() * -kUnbounded, Vec3::one() * kUnbounded};
}

float Shape::thickness() const {
  switch (kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return radius;
    case ShapeKind::Box: return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    case ShapeKind::Plane: break;
  }
  return kUnbounded;
}

bool Shape::contains(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Sphere: return (p - a).sqrLength() <= radius * radius;
    case ShapeKind::Capsule: return (p - closestOnSegment(a, b, p)).sqrLength() <= radius * radius;
    case ShapeKind::Box: {
      Vec3 l = absv(rotation.inverse() * (p - a));
      return l.x <= halfExtents.x && l.y <= halfExtents.y && l.z <= halfExtents.z;
    }
    case ShapeKind::Plane: return Vec3::dot(p - a, normal) <= 0;
  }
  return false;
}

Vec3 Shape::closestPoint(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      Vec3 core = closestOnSegment(a, b, p);
      Vec3 d = p - core;
      float len = d.length();
      // Returning early also avoids dividing by zero when the point is on the core.
      return len <= radius ? p : core + d * (radius / len);
    }
    case ShapeKind::Box: {
      Vec3 l = rotation.inverse() * (p - a);
      Vec3 c{std::clamp(l.x, -halfExtents.x, halfExtents.x), std::clamp(l.y, -halfExtents.y, halfExtents.y),
             std::clamp(l.z, -halfExtents.z, halfExtents.z)};
      // An inside point is returned as given, not sent through two rotations that could shift it
      // by rounding.
      return c == l ? p : a + rotation * c;
    }
    case ShapeKind::Plane: {
      float h = Vec3::dot(p - a, normal);
      return h <= 0 ? p : p - normal * h;
    }
  }
  return p;
}

std::optional<RayHit> intersectRay(const Shape& s, Vec3 origin, Vec3 dir, float maxDistance) {
  if (s.contains(origin)) return std::nullopt;
  switch (s.kind) {
    case ShapeKind::Box: return rayBox(s, origin, dir, maxDistance);
    case ShapeKind::Plane: {
      // The origin is known to be outside, so h is positive. With h = 3 and dn = -0.6 the hit is
      // at t = 5.
      float h = Vec3::dot(origin - s.a, s.normal), dn = Vec3::dot(dir, s.normal);
      if (dn >= 0) return std::nullopt;
      float t = -h / dn;
      if (t > maxDistance) return std::nullopt;
      return RayHit{t, origin + dir * t, s.normal};
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      std::optional<float> best = raySphere(origin, dir, s.a, s.radius);
      if (s.kind == ShapeKind::Capsule) {
        // The nearest of the candidates is where the ray first enters the capsule.
        for (std::optional<float> t : {raySphere(origin, dir, s.b, s.radius), rayCylinder(origin, dir, s.a, s.b, s.radius)})
          if (t && (!best || *t < *best)) best = t;
      }
      if (!best || *best > maxDistance) return std::nullopt;
      Vec3 point = origin + dir * *best;
      Vec3 normal = (point - closestOnSegment(s.a, s.b, point)).normalized();
      return RayHit{*best, point, normal};
    }
  }
  return std::nullopt;
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.sqrLength();
  // A segment shorter than about 1e-6 counts as a point, which keeps the division below sound.
  if (len2 < 1e-12f) return a;
  return a + ab * clamp01(Vec3::dot(p - a, ab) / len2);
}

// Finds the best s on the endless lines, clamps it, and derives t from it. If t then leaves 0 to
// 1, it is clamped and s is worked out again for that end.
void closestOnSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec3::dot(d1, d1), e = Vec3::dot(d2, d2), f = Vec3::dot(d2, r);
  constexpr float eps = 1e-12f;
  if (a <= eps && e <= eps) { s = t = 0; return; }
  if (a <= eps) { s = 0; t = clamp01(f / e); return; }
  float c = Vec3::dot(d1, r);
  if (e <= eps) { t = 0; s = clamp01(-c / a); return; }
  float b = Vec3::dot(d1, d2), denom = a * e - b * b;
  // Parallel segments have no single closest pair, so s starts at 0 and t follows from it.
  s = denom > eps ? clamp01((b * f - c * e) / denom) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0) { t = 0; s = clamp01(-c / a); }
  else if (t > 1) { t = 1; s = clamp01((b - c) / a); }
}

}  // namespace geom
}  // namespace kiosa
