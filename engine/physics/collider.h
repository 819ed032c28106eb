#pragma once
// Colliders give a scene object a shape in the physics world: sphere, box, capsule or plane.
// Layer and tag are the object's. A collider registers with the Player's physics world when it
// is made and leaves it when it is deleted; it takes part while it is enabled, its object is
// active and no destruction was requested.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/ray.h"
#include "engine/physics/shape.h"
#include "engine/physics/world_list.h"

namespace kiosa {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    noteParticipation();
  }
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger) { trigger_ = trigger; }
  /// Offset of the shape from the object's origin, in local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
  }

  bool participates() const {
    // destroyRequested(), spelled out here so the step's hot loop calls nothing
    return enabled_ && gameObject().activeInHierarchy() && !destroyQueued() && !gameObject().destroyRequested();
  }
  /// The rigid body on this object or its nearest ancestor that has one, or null. The link is
  /// looked up again only after bodies were added or removed or the parent chain changed.
  RigidBody* attachedRigidBody() const;
  int layer() const { return gameObject().layer(); }
  const std::string& tag() const { return gameObject().tag(); }
  bool compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

  /// The shape in world space, from the transform as it is now.
  geom::Shape worldShape() const;
  /// worldShape(), kept until the transform chain or the collider's settings change. A chain
  /// that only moved keeps the part that depends on rotation and scale.
  const geom::Shape& cachedWorldShape() const { return cachedWorldShapeOn(gameObject().transform()); }
  Bounds bounds() const { return cachedWorldShape().bounds(); }
  /// The point of the collider nearest to `p`; `p` itself when it lies inside.
  Vec3 closestPoint(Vec3 p) const { return cachedWorldShape().closestPoint(p); }
  /// This collider alone, whatever its layer or trigger flag.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;

 protected:
  Collider();
  void onDestroy() override;
  /// The world shape less the world position of the centre: it depends on the world rotation and
  /// scale alone, so it is kept while the collider only moves.
  virtual geom::Shape shapeAroundCentre(const Transform::WorldPlacement& world) const = 0;
  /// The largest absolute component of the world scale, for radii.
  static float radiusScale(const Transform::WorldPlacement& world);
  /// Drops the cached world shape; setters of the shape's settings call it.
  void shapeChanged() { shapeStamp_ = 0; }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  template <class, class>
  friend class WorldList;
  friend class RigidBody;
  void deliverActivation(bool active) override;
  void deliverDestroyQueued() override { noteParticipation(); }
  void deliverLayer() override { noteParticipation(); }
  /// Tells the world whether the collider takes part now, and on which layer.
  void noteParticipation() const;
  /// Drops the link to body_ (from both sides).
  void unlinkBody() const;
  const geom::Shape& rebuildWorldShape(const Transform::WorldPlacement& world) const;
  /// Starts loading what cachedWorldShapeOn() reads of the collider.
  void prefetchWorldShape() const {
    __builtin_prefetch(&shapeStamp_);
    __builtin_prefetch(&offsetB_);
  }
  /// cachedWorldShape() on the collider's own transform, for callers that hold it already.
  const geom::Shape& cachedWorldShapeOn(const Transform& transform) const {
    const Transform::WorldPlacement& world = transform.worldPlacement();
    return shapeStamp_ == world.stamp ? shape_ : rebuildWorldShape(world);
  }
  /// Whether body_ is still attachedRigidBody() once the world linked its new bodies, asked by the
  /// world the collider is in with the collider's own transform; the chain's stamp is read without
  /// a walk once the placement is current.
  bool linkHolds(const Transform& own) const {
    return !linkStale_ && (bodyOnObject_ || linkHierarchy_ == own.hierarchyStamp() ||
                           linkCheckedAt_ == Transform::lastReparentStamp());
  }
  /// The slot in the world's list of bodies of attachedRigidBody(), or -1, read off the collider
  /// and its transform `own` alone once the world linked its new bodies.
  int linkedBodySlot(const Transform& own) const {
    if (!linkHolds(own)) attachedRigidBody();
    return bodySlot_;
  }
  bool ignores(const Collider* other) const {
    return std::find(ignored_.begin(), ignored_.end(), other) != ignored_.end();
  }
  /// The ends of `around` (a shape around the centre) less the transform's world position.
  void offsetsOf(const geom::Shape& around, const Transform::WorldPlacement& world, Vec3& a, Vec3& b) const;
  /// Sets the ends of `shape` to the offsets `a` and `b` from the transform's world position; the
  /// rest of the shape is left as it is.
  static void place(geom::Shape& shape, Vec3 a, Vec3 b, const Transform::WorldPlacement& world);

  // What a step reads of a collider that only moved, within its first two cache lines (the flags
  // fill the tail of Component): its link to its body, and the shape.
  bool enabled_ = true;
  bool trigger_ = false;
  mutable bool linkStale_ = true;       // a body came or went where body_ could change
  mutable bool bodyOnObject_ = false;   // body_ is on the collider's own object
  mutable bool everLinked_ = false;     // the world counts it on its object
  mutable int bodySlot_ = -1;           // body_'s position in the world's list of bodies, or -1
  // The transform's placement stamp shape_ was built at; 0: none. A basis (rotation or scale)
  // changed anywhere up the chain since then shows as a larger basis stamp.
  mutable uint64_t shapeStamp_ = 0;
  mutable uint64_t linkHierarchy_ = 0;  // the transform's hierarchy stamp body_ was found at
  // The ends of the world shape less the transform's world position, with the basis at
  // shapeStamp_: they hold while the collider only moves. The rest of shape_ is built with them.
  mutable Vec3 offsetA_, offsetB_;
  mutable geom::Shape shape_;
  mutable uint64_t linkCheckedAt_ = 0;  // Transform::lastReparentStamp() when the link was last checked
  PhysicsWorld* world_;  // null once the world is gone (a collider of a template asset outliving it)
  Vec3 center_{};
  mutable RigidBody* body_ = nullptr;
  WorldListEntry listEntry_;
  mutable int bodyLink_ = -1;           // this collider's position in body_'s list of colliders
  mutable std::vector<Collider*> ignored_;  // colliders this one never touches (both sides list it)
  CollisionListeners listeners_;        // on the collider's object
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  geom::Shape shapeAroundCentre(const Transform::WorldPlacement& world) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

 protected:
  geom::Shape shapeAroundCentre(const Transform::WorldPlacement& world) const override;

 private:
  Vec3 size_{1, 1, 1};
};

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X, Y, Z };
  float radius() const { return radius_; }
  void setRadius(float r);
  /// Whole length including both caps; never shorter than the diameter in effect.
  float height() const { return height_; }
  void setHeight(float h);
  Axis direction() const { return direction_; }
  void setDirection(Axis a) {
    direction_ = a;
    shapeChanged();
  }

 protected:
  geom::Shape shapeAroundCentre(const Transform::WorldPlacement& world) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

/// An endless plane through the object's position (plus centre) facing its up direction; the
/// half-space below it is solid.
class PlaneCollider final : public Collider {
 protected:
  geom::Shape shapeAroundCentre(const Transform::WorldPlacement& world) const override;
};

}  // namespace kiosa
