#pragma once
// Queries on pairs of shapes: the signed distance with a contact normal and point, and the time
// of first touch while one shape translates relative to the other (swept detection).

#include <optional>

#include "engine/physics/shape.h"

namespace kiosa::geom {

struct Contact {
  float distance = kUnbounded;  // negative: depth of penetration
  Vec3 normal{0, 1, 0};         // unit, from b toward a
  Vec3 point;                   // between the two surfaces
};

/// Signed distance between two shapes. Exact for spheres and capsules against anything; for two
/// boxes the separating-axis estimate (exact when a face separates them). Two planes never touch.
Contact contact(const Shape& a, const Shape& b);

/// Whether the shapes touch (distance <= 0); cheaper than contact() when they clearly do.
bool overlaps(const Shape& a, const Shape& b);

/// The shape `a` moves by `sweep` during the step and ends where it is given. Returns the fraction
/// of the step in [0, 1] at which it first touches `b`, or nothing when the whole motion stays
/// apart. A motion that starts touching returns 0.
std::optional<float> timeOfImpact(const Shape& a, Vec3 sweep, const Shape& b);

/// Whether timeOfImpact() finds a touch, without working out when (enough for a trigger).
bool touchesDuringSweep(const Shape& a, Vec3 sweep, const Shape& b);

}  // namespace kiosa::geom
