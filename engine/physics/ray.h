#pragma once
// A ray (origin and unit direction) and what a ray cast reports.

#include "engine/core/math.h"

namespace kiosa {

class Collider;
class RigidBody;

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Ray() = default;
  /// The direction is normalised; a zero direction stays zero and hits nothing.
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vec3 point(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // the collider's attached body, if any
};

}  // namespace kiosa
