#pragma once
// Registration of the physics components and the camera, with their authored members, so that
// templates and scenes carry them and instantiate copies them.

#include "engine/rt/registry.h"

namespace kiosa {

/// "kiosa.Camera", "kiosa.Collider" (abstract) with "kiosa.BoxCollider", "kiosa.SphereCollider",
/// "kiosa.CapsuleCollider" and "kiosa.PlaneCollider", "kiosa.RigidBody", "kiosa.Ragdoll" and its
/// "kiosa.BoneCollisionReporter", and their enums; unless registered already. Call after
/// registerResourceTypes.
void registerPhysicsTypes(rt::Registry& registry);

}  // namespace kiosa
