#pragma once
// What the physics world tells behaviours after a step: trigger and solid-contact messages.
// Components implementing ICollisionListener on a collider's object (and on its rigid body's
// object, when that is another one) receive them through the exception boundary.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kiosa {

class Behaviour;
class Collider;
class Component;
class ICollisionListener;
class RigidBody;
class SceneObject;

/// Which components of one object are collision listeners, found by a cast once and kept while
/// the object's components stay the same ones (instance ids are never reused).
class CollisionListeners {
 public:
  /// A component as a listener (null when it is none) and, for a listener, as a Behaviour (null
  /// when it is none), whose enabled state then decides whether it hears.
  struct Entry {
    ICollisionListener* listener = nullptr;
    Behaviour* behaviour = nullptr;
  };
  /// Makes the kept list that of `components`.
  void refresh(const std::vector<std::unique_ptr<Component>>& components);
  /// Whether the list last refreshed has a listener at all.
  bool anyListener() const { return anyListener_; }
  /// Component i of the list last refreshed; a component that is not that list's i-th (added
  /// meanwhile) is cast now.
  Entry at(size_t i, Component& component) const;

 private:
  static Entry entryOf(Component& component);
  std::vector<std::pair<int64_t, Entry>> listeners_;  // by position: instance id, what it is
  bool anyListener_ = false;
};

/// One solid contact as one of its two colliders sees it. Safe to keep: it holds handles.
struct Collision {
  Handle<Collider> collider;      // the other collider
  Handle<Collider> thisCollider;  // the receiver's own collider
  Handle<RigidBody> rigidbody;    // the other collider's rigid body; empty when it has none
  int layer = 0;                  // the other collider's layer
  Vec3 relativeVelocity;          // the other's velocity minus the receiver's, at first touch
  Vec3 point;                     // where the surfaces met
  Vec3 normal;                    // unit, from the other collider toward the receiver

  /// The other collider's object, or null once it is gone.
  SceneObject* gameObject() const;
};

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  /// Once per pair, after the first step in which the two overlap (one of them a trigger).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  /// Once per pair, after the first step in which they no longer overlap, or when one of them
  /// is disabled, deactivated or destroyed.
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace kiosa
