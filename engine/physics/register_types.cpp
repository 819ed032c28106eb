/*
 * Describes the camera, the colliders, the rigid body and the ragdoll to the type registry, so
 * that code holding only a name can reach their values and calls. A single entry function lets the
 * first run through and then calls three helpers, for the camera, the colliders and the bodies.
 * Each class is linked to its base, and a property without a setter can be read but not written.
 * Values go in through the classes' own setters, so whatever those clamp or refuse holds here too.
 */
#include "engine/physics/register_types.h"

#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigid_body.h"
#include "engine/rt/class_builder.h"

namespace kiosa {
namespace {

// Near and far planes are read one by one but written as a pair through clipPlanes. Its cast picks
// the overload that takes a Vec2, since a bare member address would be ambiguous. The pixel
// rectangle and the aspect have no setter here, so they are for reading only.
void registerCamera(rt::Registry& r) {
  r.addEnum<CameraClearFlags>("kiosa.CameraClearFlags");
  r.add<Camera>("kiosa.Camera")
      .base<Behaviour>()
      .component()
      .property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
      .property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
      .property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
      .property("clipPlanes", &Camera::clipPlanes, static_cast<void (Camera::*)(Vec2)>(&Camera::setClipPlanes))
      .property("nearClipPlane", &Camera::nearClipPlane)
      .property("farClipPlane", &Camera::farClipPlane)
      .property("rect", &Camera::rect, &Camera::setRect)
      .property("depth", &Camera::depth, &Camera::setDepth)
      .property("cullingMask", &Camera::cullingMask, &Camera::setCullingMask)
      .property("clearFlags", &Camera::clearFlags, &Camera::setClearFlags)
      .property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
      .property("pixelRect", &Camera::pixelRect)
      .property("aspect", &Camera::aspect)
      .method("worldToScreenPoint", &Camera::worldToScreenPoint)
      .method("worldToViewportPoint", &Camera::worldToViewportPoint)
      .method("screenToWorldPoint", &Camera::screenToWorldPoint)
      .method("viewportToWorldPoint", &Camera::viewportToWorldPoint);
}

void registerColliders(rt::Registry& r) {
  r.addEnum<CapsuleCollider::Axis>("kiosa.CapsuleCollider.Axis");
  // Abstract, so it serves as a base for the shapes below. The three properties listed here are
  // shared by them, which is why each shape adds just its own dimensions.
  r.add<Collider>("kiosa.Collider")
      .base<Component>()
      .abstract()
      .component()
      .property("enabled", &Collider::enabled, &Collider::setEnabled)
      .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
      .property("center", &Collider::center, &Collider::setCenter);
  r.add<BoxCollider>("kiosa.BoxCollider").base<Collider>().component().property("size", &BoxCollider::size,
                                                                                 &BoxCollider::setSize);
  r.add<SphereCollider>("kiosa.SphereCollider")
      .base<Collider>()
      .component()
      .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
  r.add<CapsuleCollider>("kiosa.CapsuleCollider")
      .base<Collider>()
      .component()
      .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
  // A plane lists nothing of its own beyond what Collider gives it.
  r.add<PlaneCollider>("kiosa.PlaneCollider").base<Collider>().component();
}

// For the ragdoll, isInFreeFall and boneCount are read-only because other calls decide them: the
// two switch methods change the first, and setting dummySkeleton fills the bones.
void registerBodies(rt::Registry& r) {
  r.addEnum<ForceMode>("kiosa.ForceMode");
  r.add<RigidBody>("kiosa.RigidBody")
      .base<Component>()
      .component()
      .property("mass", &RigidBody::mass, &RigidBody::setMass)
      .property("drag", &RigidBody::drag, &RigidBody::setDrag)
      .property("bounciness", &RigidBody::bounciness, &RigidBody::setBounciness)
      .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
      .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
      .method("addForce", &RigidBody::addForce);
  // A ragdoll takes its bones when its skeleton is set; in a copy the skeleton is the copy's.
  r.add<Ragdoll>("kiosa.Ragdoll")
      .base<Behaviour>()
      .component()
      .property("muscleWeight", &Ragdoll::muscleWeight, &Ragdoll::setMuscleWeight)
      .property("limbDrag", &Ragdoll::limbDrag, &Ragdoll::setLimbDrag)
      .property("ragdollBlend", &Ragdoll::ragdollBlend, &Ragdoll::setRagdollBlend)
      .property("dummySkeleton", &Ragdoll::dummySkeleton, &Ragdoll::setDummySkeleton)
      .property("isInFreeFall", &Ragdoll::isInFreeFall)
      .property("boneCount", &Ragdoll::boneCount)
      .method("switchToFreeFall", &Ragdoll::switchToFreeFall)
      .method("switchToAnimated", &Ragdoll::switchToAnimated);
  // The class has a default constructor, so a reporter can exist before it knows its ragdoll and
  // get the link afterwards through this property.
  r.add<BoneCollisionReporter>("kiosa.BoneCollisionReporter")
      .base<Behaviour>()
      .component()
      .property("ragdoll", &BoneCollisionReporter::ragdoll, &BoneCollisionReporter::setRagdoll);
}

}  // namespace

void registerPhysicsTypes(rt::Registry& r) {
  // The key stands for this whole function. A repeated call leaves here, before any type is added
  // twice.
  if (!r.firstRegistration("kiosa::registerPhysicsTypes")) return;
  registerCamera(r);
  registerColliders(r);
  registerBodies(r);
}

}  // namespace kiosa
