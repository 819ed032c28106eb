/*
 * Ties a collider to its physics world and nearest rigid body, and gives its shape in world space.
 * The body link and the cached shape are both filled on demand from const methods and checked
 * against transform stamps, so a repeated query without changes costs a few comparisons. Each
 * concrete collider builds its shape around the origin from world rotation and scale; the base
 * then adds centre and position. Setters of size or centre must drop the cached shape through
 * shapeChanged().
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace kiosa {
namespace {

// NaN fails v >= 0 and infinity fails isfinite, so both end as 0 like a negative size; the setters
// store that 0 rather than keep the previous value.
float nonNegative(float v, const char* what, const Component& c) {
  if (v >= 0 && std::isfinite(v)) return v;
  Log::error(std::string(what) + " " + std::to_string(v) + " on '" + c.name() + "' is not a size; using 0.");
  return 0;
}

}  // namespace

Collider::Collider() : world_(&Player::current().system<PhysicsWorld>()) { world_->add(*this); }

Collider::~Collider() {
  if (world_) world_->remove(*this);
  unlinkBody();
  // Partners hold a raw pointer back to this collider, so it has to leave each of their lists
  // before its memory goes.
  for (Collider* other : ignored_) std::erase(other->ignored_, this);
}

// Removes by moving the last entry into the freed slot: unlinking A from [A, B, C] leaves [C, B],
// with C's bodyLink_ at 0. Setting bodyLink_ to -1 comes last because, when this collider is
// itself the last entry, the move writes its old slot back. A second call then returns at once.
void Collider::unlinkBody() const {
  if (!body_ || bodyLink_ < 0) return;
  std::vector<Collider*>& list = body_->colliders_;
  Collider* last = list.back();
  list[static_cast<size_t>(bodyLink_)] = last;
  last->bodyLink_ = bodyLink_;
  list.pop_back();
  bodyLink_ = -1;
}

void Collider::deliverActivation(bool active) {
  Component::deliverActivation(active);
  noteParticipation();
}

void Collider::noteParticipation() const {
  if (world_ && awoken()) world_->noteCollider(*this);  // one never awoken was never active
}

void Collider::onDestroy() {
  if (world_) world_->releaseCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  if (world_ && !world_->newBodies_.empty()) world_->linkNewBodies();
  // A body on the collider's own object stays the nearest whatever the chain above does; only
  // a body added here or its removal (both mark the link stale) change it.
  if (world_ && !linkStale_ && bodyOnObject_) return body_;
  const uint64_t reparented = Transform::lastReparentStamp();
  if (world_ && !linkStale_ && linkCheckedAt_ == reparented) return body_;  // no chain changed since
  const uint64_t hierarchy = transform().hierarchyStamp();
  // A reparent elsewhere advances the global stamp but not this chain's own. The link then stands,
  // and moving linkCheckedAt_ on spares the next call this comparison.
  if (!world_ || linkStale_ || linkHierarchy_ != hierarchy) {
    unlinkBody();
    if (world_ && !everLinked_) {
      ++world_->linkedColliderObjects_[&gameObject()];
      everLinked_ = true;
    }
    body_ = world_ ? world_->nearestBody(gameObject()) : gameObject().getComponentInParent<RigidBody>();
    bodyOnObject_ = body_ && &body_->gameObject() == &gameObject();
    bodySlot_ = body_ ? body_->listEntry_.slot : -1;
    if (body_) {
      bodyLink_ = static_cast<int>(body_->colliders_.size());
      body_->colliders_.push_back(const_cast<Collider*>(this));
    }
    linkStale_ = false;
    linkHierarchy_ = hierarchy;
  }
  linkCheckedAt_ = reparented;
  return body_;
}

void Collider::offsetsOf(const geom::Shape& around, const Transform::WorldPlacement& world, Vec3& a, Vec3& b) const {
  const Vec3 centre = world.matrix.transformVector(center_);
  a = around.a + centre;
  b = around.b + centre;
}

void Collider::place(geom::Shape& shape, Vec3 a, Vec3 b, const Transform::WorldPlacement& world) {
  const Vec3 origin{world.matrix.at(0, 3), world.matrix.at(1, 3), world.matrix.at(2, 3)};
  shape.a = origin + a;
  shape.b = origin + b;
}

geom::Shape Collider::worldShape() const {
  const Transform::WorldPlacement& world = transform().worldPlacement();
  geom::Shape shape = shapeAroundCentre(world);
  Vec3 a, b;
  offsetsOf(shape, world, a, b);
  place(shape, a, b, world);
  return shape;
}

const geom::Shape& Collider::rebuildWorldShape(const Transform::WorldPlacement& world) const {
  // With a shape built at stamp 10, a pure move to stamp 12 with the basis still at 8 skips this
  // branch; a rotation at stamp 13 raises the basis stamp above 10 and recomputes the offsets.
  if (world.basisStamp > shapeStamp_) {  // also when built never, or since a setting changed
    shape_ = shapeAroundCentre(world);
    offsetsOf(shape_, world, offsetA_, offsetB_);
  }
  // Placing moves the ends alone, so the rest of shape_ stands as built with the basis.
  place(shape_, offsetA_, offsetB_, world);
  shapeStamp_ = world.stamp;
  return shape_;
}

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) const {
  if (ray.direction.sqrLength() == 0) return std::nullopt;
  auto hit = geom::intersectRay(cachedWorldShape(), ray.origin, ray.direction, maxDistance);
  if (!hit) return std::nullopt;
  return RaycastHit{hit->point, hit->normal, hit->distance, const_cast<Collider*>(this), attachedRigidBody()};
}

// One factor for all axes keeps a sphere round under uneven scale: (1, -3, 2) gives 3.
float Collider::radiusScale(const Transform::WorldPlacement& world) {
  const Vec3 s = world.scale;
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void SphereCollider::setRadius(float r) {
  radius_ = nonNegative(r, "SphereCollider radius", *this);
  shapeChanged();
}

geom::Shape SphereCollider::shapeAroundCentre(const Transform::WorldPlacement& world) const {
  return geom::Shape::sphere({}, radius_ * radiusScale(world));
}

void BoxCollider::setSize(Vec3 s) {
  size_ = {nonNegative(s.x, "BoxCollider size x", *this), nonNegative(s.y, "BoxCollider size y", *this),
           nonNegative(s.z, "BoxCollider size z", *this)};
  shapeChanged();
}

geom::Shape BoxCollider::shapeAroundCentre(const Transform::WorldPlacement& world) const {
  const Vec3 s = world.scale;
  // Absolute values keep a mirrored box from getting negative extents: size (2, 1, 1) under scale
  // (-1, 4, 1) gives half extents (1, 2, 0.5).
  const Vec3 half = Vec3::scale(size_, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
  return geom::Shape::box({}, world.rotation, half);
}

void CapsuleCollider::setRadius(float r) {
  radius_ = nonNegative(r, "CapsuleCollider radius", *this);
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = nonNegative(h, "CapsuleCollider height", *this);
  shapeChanged();
}

geom::Shape CapsuleCollider::shapeAroundCentre(const Transform::WorldPlacement& world) const {
  const Vec3 s = world.scale;
  const Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  Vec3 axis;
  float along, across;
  switch (direction_) {
    case Axis::X: axis = Vec3::right(); along = a.x; across = std::max(a.y, a.z); break;
    case Axis::Y: axis = Vec3::up(); along = a.y; across = std::max(a.x, a.z); break;
    default: axis = Vec3::forward(); along = a.z; across = std::max(a.x, a.y); break;
  }
  const float radius = radius_ * across;
  // Half the distance between the cap centres. Radius 0.5 and height 2 along Y under scale (1, 3,
  // 2) give radius 1 and 3 - 1 = 2, a total length of 6. When the scaled height is below the
  // diameter this clamps to 0, and both ends coincide as in a sphere.
  const float halfCore = std::max(0.0f, height_ * along * 0.5f - radius);
  const Vec3 d = world.rotation * axis * halfCore;
  return geom::Shape::capsule(-d, d, radius);
}

geom::Shape PlaneCollider::shapeAroundCentre(const Transform::WorldPlacement& world) const {
  return geom::Shape::plane({}, world.rotation * Vec3::up());
}

}  // namespace kiosa
