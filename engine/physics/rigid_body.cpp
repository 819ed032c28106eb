/*
 * Keeps a body's own values and queued forces, and passes on to the physics world what the world
 * stores for it. A body joins the world when constructed and leaves it when destroyed. While a
 * world exists, velocity is read and written there; the local copy serves once it is gone.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace kiosa {

RigidBody::RigidBody() : world_(&Player::current().system<PhysicsWorld>()) { world_->add(*this); }

RigidBody::~RigidBody() {
  if (world_) world_->remove(*this);
  // The colliders can outlive the body, so no pointer or slot may still lead to it.
  for (Collider* c : colliders_) {  // they look for their body again
    c->body_ = nullptr;
    c->bodyLink_ = -1;
    c->bodySlot_ = -1;
    c->linkStale_ = true;
  }
}

void RigidBody::deliverActivation(bool active) {
  Component::deliverActivation(active);
  noteParticipation();
}

void RigidBody::noteParticipation() const {
  if (world_ && awoken()) world_->noteBody(*this);  // one never awoken was never active
}

void RigidBody::setMass(float mass) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::error("RigidBody mass " + std::to_string(mass) + " on '" + name() + "' must be positive; kept " +
               std::to_string(mass_) + ".");
    return;
  }
  mass_ = mass;
}

void RigidBody::setDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::error("RigidBody drag " + std::to_string(drag) + " on '" + name() + "' must not be negative; kept " +
               std::to_string(drag_) + ".");
    return;
  }
  drag_ = drag;
}

Vec3 RigidBody::velocity() const { return world_ ? world_->keptBody(*this).velocity : velocity_; }

void RigidBody::setVelocity(Vec3 v) {
  if (world_) {
    world_->keptBody(*this).velocity = v;
  } else {
    velocity_ = v;
  }
}

void RigidBody::setKinematic(bool k) {
  // The flag is held both here and in the world, so both must change together.
  kinematic_ = k;
  if (world_) world_->keptBody(*this).kinematic = k;
}

// The mass is divided out now, so a later setMass does not alter what is queued. With mass 2, a
// Force of 10 adds acceleration 5, which is a change of 0.1 in a step of 0.02 s; an Impulse of 10
// adds 5 at once.
void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (world_) world_->keptBody(*this).forcesQueued = true;
  switch (mode) {
    case ForceMode::Force: acceleration_ += force / mass_; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
}

void RigidBody::clearForces() {
  acceleration_ = {};
  velocityChange_ = {};
  if (world_) world_->keptBody(*this).forcesQueued = false;
}

void RigidBody::setPosition(Vec3 p) {
  transform().setPosition(p);
  if (world_) world_->keptBody(*this).lastStepPosition = p;  // a placement is not a motion
}

}  // namespace kiosa
