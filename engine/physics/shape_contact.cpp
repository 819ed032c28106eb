#include "engine/physics/shape_contact.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiosa::geom {
namespace {

constexpr float kGolden = 0.6180339887f;
constexpr int kSearchSteps = 32;

bool hasSegmentCore(const Shape& s) { return s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule; }

/// Minimum of a convex function on [0, 1] by golden-section search; returns its argument. The
/// search ends early, at its better point, once done(best value, bracket width) says so.
template <class F, class Done>
float minimiseConvex(F&& f, Done&& done) {
  float lo = 0, hi = 1;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (done(std::min(f1, f2), hi - lo)) return f1 <= f2 ? x1 : x2;
    if (f1 <= f2) {
      hi = x2; x2 = x1; f2 = f1;
      x1 = hi - kGolden * (hi - lo); f1 = f(x1);
    } else {
      lo = x1; x1 = x2; f1 = f2;
      x2 = lo + kGolden * (hi - lo); f2 = f(x2);
    }
  }
  float best = f1 <= f2 ? x1 : x2;
  float fb = std::min(f1, f2);
  if (f(0) < fb) { best = 0; fb = f(0); }
  if (f(1) < fb) best = 1;
  return best;
}

template <class F>
float minimiseConvex(F&& f) {
  return minimiseConvex(f, [](float, float) { return false; });
}

Vec3 fallbackNormal(const Shape& a, const Shape& b) {
  Vec3 d = ((a.a + a.b) - (b.a + b.b)).normalized();
  return d.sqrLength() > 0 ? d : Vec3::up();
}

Contact coreCore(const Shape& a, const Shape& b) {
  float s, t;
  closestOnSegments(a.a, a.b, b.a, b.b, s, t);
  Vec3 ca = Vec3::lerp(a.a, a.b, s), cb = Vec3::lerp(b.a, b.b, t);
  Vec3 d = ca - cb;
  float len = d.length();
  Contact c;
  c.normal = len > 1e-6f ? d / len : fallbackNormal(a, b);
  c.distance = len - a.radius - b.radius;
  c.point = ((ca - c.normal * a.radius) + (cb + c.normal * b.radius)) * 0.5f;
  return c;
}

/// A point in the box's own frame. An unrotated box (a ground, a wall) skips the rotation, which
/// would give the same point.
Vec3 inBoxFrame(const Shape& box, Vec3 p) {
  const Vec3 d = p - box.a;
  const Quat& q = box.rotation;
  return q.x == 0 && q.y == 0 && q.z == 0 ? d : q.inverse() * d;
}

/// Signed distance of a point to a box, with the outward normal and the nearest surface point.
float boxDistance(const Shape& box, Vec3 p, Vec3* normal = nullptr, Vec3* surface = nullptr) {
  Vec3 l = inBoxFrame(box, p);
  const Vec3 h = box.halfExtents;
  Vec3 q{std::fabs(l.x) - h.x, std::fabs(l.y) - h.y, std::fabs(l.z) - h.z};
  if (q.x > 0 || q.y > 0 || q.z > 0) {
    Vec3 clamped{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
    Vec3 diff = l - clamped;
    float out = diff.length();
    if (normal) *normal = box.rotation * (diff / out);
    if (surface) *surface = box.a + box.rotation * clamped;
    return out;
  }
  int axis = q.x >= q.y && q.x >= q.z ? 0 : (q.y >= q.z ? 1 : 2);
  float depth = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
  Vec3 nl, sl = l;
  if (axis == 0) { nl.x = l.x < 0 ? -1.0f : 1.0f; sl.x = nl.x * h.x; }
  if (axis == 1) { nl.y = l.y < 0 ? -1.0f : 1.0f; sl.y = nl.y * h.y; }
  if (axis == 2) { nl.z = l.z < 0 ? -1.0f : 1.0f; sl.z = nl.z * h.z; }
  if (normal) *normal = box.rotation * nl;
  if (surface) *surface = box.a + box.rotation * sl;
  return depth;
}

/// Signed distance of a point given in the box's own frame.
float localBoxDistance(Vec3 halfExtents, Vec3 l) {
  Vec3 q{std::fabs(l.x) - halfExtents.x, std::fabs(l.y) - halfExtents.y, std::fabs(l.z) - halfExtents.z};
  Vec3 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
  return out.length() + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

/// A lower bound of the distance from a segment to a box, both in the box's own frame: the gap
/// between the box and the segment's bounds. Never more than either end's distance.
float segmentClearOfBox(Vec3 la, Vec3 lb, Vec3 halfExtents) {
  auto gap = [](float p, float q, float half) {
    return std::max({0.0f, std::min(p, q) - half, -half - std::max(p, q)});
  };
  return Vec3{gap(la.x, lb.x, halfExtents.x), gap(la.y, lb.y, halfExtents.y), gap(la.z, lb.z, halfExtents.z)}.length();
}

/// Whether a sphere or capsule overlaps a box, where that needs no distance search: one clear of
/// the box by more than its radius cannot touch it, and one whose end touches it does (a capsule
/// standing on a box). Both ends are brought into the box's frame once, without a rotation when
/// the box is unrotated (a ground).
std::optional<bool> coreBoxDecided(const Shape& s, const Shape& box) {
  const Quat& q = box.rotation;
  Vec3 la = s.a - box.a, lb = s.b - box.a;
  if (q.x != 0 || q.y != 0 || q.z != 0) {
    const Quat inverse = q.inverse();
    la = inverse * la;
    lb = inverse * lb;
  }
  const Vec3 h = box.halfExtents;
  if (segmentClearOfBox(la, lb, h) > s.radius) return false;
  if (localBoxDistance(h, la) <= s.radius || localBoxDistance(h, lb) <= s.radius) return true;
  return std::nullopt;
}

Contact coreBox(const Shape& a, const Shape& box) {
  float t = 0;
  if ((a.b - a.a).sqrLength() > 1e-12f) {
    const Quat inv = box.rotation.inverse();
    const Vec3 la = inv * (a.a - box.a), lb = inv * (a.b - box.a);
    t = minimiseConvex([&](float x) { return localBoxDistance(box.halfExtents, Vec3::lerp(la, lb, x)); });
  }
  Vec3 p = Vec3::lerp(a.a, a.b, t);
  Contact c;
  Vec3 surface;
  float sd = boxDistance(box, p, &c.normal, &surface);
  c.distance = sd - a.radius;
  c.point = (surface + (p - c.normal * a.radius)) * 0.5f;
  return c;
}

Vec3 boxAxis(const Shape& box, int i) {
  return box.rotation * (i == 0 ? Vec3::right() : i == 1 ? Vec3::up() : Vec3::forward());
}
float half(const Shape& box, int i) { return i == 0 ? box.halfExtents.x : i == 1 ? box.halfExtents.y : box.halfExtents.z; }

float projectedRadius(const Shape& box, Vec3 axis) {
  float r = 0;
  for (int i = 0; i < 3; ++i) r += half(box, i) * std::fabs(Vec3::dot(boxAxis(box, i), axis));
  return r;
}

Vec3 boxSupport(const Shape& box, Vec3 dir) {
  Vec3 p = box.a;
  for (int i = 0; i < 3; ++i) {
    float d = Vec3::dot(boxAxis(box, i), dir);
    if (std::fabs(d) > 1e-6f) p += boxAxis(box, i) * (d > 0 ? half(box, i) : -half(box, i));
  }
  return p;
}

Contact boxBox(const Shape& a, const Shape& b) {
  Vec3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = boxAxis(a, i);
  for (int i = 0; i < 3; ++i) axes[n++] = boxAxis(b, i);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 c = Vec3::cross(boxAxis(a, i), boxAxis(b, j));
      if (c.sqrLength() > 1e-8f) axes[n++] = c.normalized();
    }
  Vec3 between = a.a - b.a;
  Contact best;
  best.distance = -kUnbounded;
  for (int k = 0; k < n; ++k) {
    float dist = Vec3::dot(between, axes[k]);
    float sep = std::fabs(dist) - projectedRadius(a, axes[k]) - projectedRadius(b, axes[k]);
    float bias = k < 6 ? 0.0f : 1e-4f;  // prefer face axes on near ties
    if (sep > best.distance + bias) {
      best.distance = sep;
      best.normal = dist < 0 ? -axes[k] : axes[k];
    }
  }
  best.point = boxSupport(a, -best.normal) - best.normal * (best.distance * 0.5f);
  return best;
}

Vec3 supportOnCore(const Shape& s, Vec3 dir) {
  if (s.kind == ShapeKind::Box) return boxSupport(s, dir);
  float da = Vec3::dot(s.a, dir), db = Vec3::dot(s.b, dir);
  if (std::fabs(da - db) < 1e-6f) return (s.a + s.b) * 0.5f;
  return da > db ? s.a : s.b;
}

Contact againstPlane(const Shape& s, const Shape& plane) {
  Vec3 deepest = supportOnCore(s, -plane.normal);
  float h = Vec3::dot(deepest - plane.a, plane.normal);
  Contact c;
  c.normal = plane.normal;
  c.distance = h - (s.kind == ShapeKind::Box ? 0.0f : s.radius);
  c.point = deepest - plane.normal * h;
  return c;
}

Contact flipped(Contact c) {
  c.normal = -c.normal;
  return c;
}

}  // namespace

Contact contact(const Shape& a, const Shape& b) {
  const bool aPlane = a.kind == ShapeKind::Plane, bPlane = b.kind == ShapeKind::Plane;
  if (aPlane && bPlane) return {};
  if (bPlane) return againstPlane(a, b);
  if (aPlane) return flipped(againstPlane(b, a));
  if (hasSegmentCore(a) && hasSegmentCore(b)) return coreCore(a, b);
  if (hasSegmentCore(a)) return coreBox(a, b);
  if (hasSegmentCore(b)) return flipped(coreBox(b, a));
  return boxBox(a, b);
}

bool overlaps(const Shape& a, const Shape& b) {
  if (hasSegmentCore(a) && b.kind == ShapeKind::Box)
    if (const std::optional<bool> d = coreBoxDecided(a, b)) return *d;
  if (hasSegmentCore(b) && a.kind == ShapeKind::Box)
    if (const std::optional<bool> d = coreBoxDecided(b, a)) return *d;
  return contact(a, b).distance <= 0;
}

namespace {

constexpr float kStillSweep = 1e-12f;  // squared length of a sweep that counts as none

/// A sphere's whole motion fills a capsule: clearly apart from it, the motion touches nothing
/// (a bullet passing a crowd); clearly into it, it touches. The borderline is left undecided.
std::optional<bool> sphereSweepDecided(const Shape& a, Vec3 sweep, const Shape& b) {
  constexpr float kMargin = 1e-3f;
  float distance;
  if (a.kind == ShapeKind::Sphere) distance = contact(Shape::capsule(a.a - sweep, a.a, a.radius), b).distance;
  else if (b.kind == ShapeKind::Sphere) distance = contact(Shape::capsule(b.a + sweep, b.a, b.radius), a).distance;
  else return std::nullopt;
  if (distance > kMargin) return false;
  if (distance < -kMargin) return true;
  return std::nullopt;
}

}  // namespace

bool touchesDuringSweep(const Shape& a, Vec3 sweep, const Shape& b) {
  if (sweep.sqrLength() < kStillSweep) return overlaps(a, b);
  if (const std::optional<bool> decided = sphereSweepDecided(a, sweep, b)) return *decided;
  return timeOfImpact(a, sweep, b).has_value();
}

std::optional<float> timeOfImpact(const Shape& a, Vec3 sweep, const Shape& b) {
  if (sweep.sqrLength() < kStillSweep) return overlaps(a, b) ? std::optional<float>(1.0f) : std::nullopt;
  if (sphereSweepDecided(a, sweep, b) == false) return std::nullopt;
  auto distanceAt = [&](float t) { return contact(a.translated(sweep * (t - 1.0f)), b).distance; };
  if (distanceAt(0) <= 0) return 0.0f;
  // The distance between convex shapes is convex in the translation: find its minimum, then the
  // first crossing of zero before it. It also changes no faster than the shape moves, so the
  // search stops once a touch is found, or once the bracket is too narrow for the distance to
  // reach zero inside it.
  const float travel = sweep.length();
  float tMin = minimiseConvex(distanceAt, [travel](float best, float width) { return best <= 0 || best > travel * width; });
  if (distanceAt(tMin) > 0) return std::nullopt;
  float lo = 0, hi = tMin;
  for (int i = 0; i < kSearchSteps; ++i) {
    float mid = (lo + hi) * 0.5f;
    (distanceAt(mid) > 0 ? lo : hi) = mid;
  }
  return hi;
}

}  // namespace kiosa::geom
