#pragma once
// A rigid body moves its object under gravity, forces and solid contacts, one fixed step at a
// time. Bodies translate only (no rotation dynamics, friction or joints). A kinematic body is
// moved by its transform alone; the world measures its velocity from that motion. Colliders on
// the body's object and on descendants without a body of their own move with it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/world_list.h"

namespace kiosa {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,          // for the next step, divided by the mass
  Acceleration,   // for the next step, whatever the mass
  Impulse,        // a velocity change divided by the mass
  VelocityChange  // a velocity change, whatever the mass
};

class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  float mass() const { return mass_; }
  /// Positive; anything else is refused with an error in the log.
  void setMass(float mass);
  /// Velocity lost per second, as a fraction: v *= max(0, 1 - drag * dt) each step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  /// Share of the approaching speed given back by a contact, 0 (none) to 1.
  float bounciness() const { return bounciness_; }
  void setBounciness(float b) { bounciness_ = clamp01(b); }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool g) { useGravity_ = g; }
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool k);

  /// Queued for the next step; kinematic bodies drop them.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// The velocity change the queued forces will make in a step of `dt` seconds.
  Vec3 pendingVelocityChange(float dt) const { return acceleration_ * dt + velocityChange_; }
  void clearForces();

  Vec3 position() const { return gameObject().transform().position(); }
  void setPosition(Vec3 p);
  bool participates() const {
    return gameObject().activeInHierarchy() && !destroyQueued() && !gameObject().destroyRequested();
  }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Collider;
  template <class, class>
  friend class WorldList;
  void deliverActivation(bool active) override;
  void deliverDestroyQueued() override { noteParticipation(); }
  /// Tells the world whether the body takes part now.
  void noteParticipation() const;
  // What a step reads of a dynamic body, within its first cache line (the flags fill the tail of
  // Component). The velocity, the last step's position, whether the body is kinematic and whether
  // forces are queued are kept by the world beside its list of bodies: a step reads no kinematic
  // body.
  bool useGravity_ = true;
  bool kinematic_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float bounciness_ = 0;
  PhysicsWorld* world_;  // null once the world is gone
  WorldListEntry listEntry_;
  Vec3 acceleration_{};
  Vec3 velocityChange_{};
  Vec3 velocity_{};  // the velocity while no world keeps it
  std::vector<Collider*> colliders_;  // colliders linked to this body (in no order)
  CollisionListeners listeners_;  // on the body's object
};

}  // namespace kiosa
