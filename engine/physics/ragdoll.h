#pragma once
// A ragdoll for a character body. Its bones are the rigid bodies under a "dummy skeleton"
// object (each with its colliders); a bone's parent is the nearest bone above it.
//
// Animated (the default), the bones are kinematic and follow the body. In free fall they are
// dynamic and fall under gravity; each step the muscles pull every bone toward its pose relative
// to its parent bone (muscle weight 1: the pose holds, 0: limp) and the limbs keep their lengths.
// The ragdoll blend (0: the animated pose is shown, 1: the simulated one) is data for the view.
// Impacts push all limbs or one bone for a duration. Collisions of the bones are reported to
// handlers. Fades and impacts advance in fixed steps; at rest (animated, nothing fading, no impact)
// the ragdoll leaves the walk of fixed steps until one of them starts.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "engine/physics/fade.h"
#include "engine/physics/rigid_body.h"

namespace kiosa {

class Ragdoll;

/// One bone's collision, as the ragdoll reports it. Safe to keep: it holds handles.
struct BoneCollision {
  Handle<Ragdoll> ragdoll;
  Handle<RigidBody> bone;
  Collision collision;
};

class Ragdoll final : public Behaviour {
 public:
  using BoneCollisionHandler = std::function<void(const BoneCollision&)>;
  using FreeFallHandler = std::function<void()>;

  /// Takes the bones under `root` (inactive ones too): they become kinematic, report their
  /// collisions, and stop colliding with each other and with the other colliders of the body.
  void setDummySkeleton(SceneObject* root);
  SceneObject* dummySkeleton() const { return dummy_.get(); }
  bool dummySkeletonActive() const;
  void setDummySkeletonActive(bool active);
  int boneCount() const { return static_cast<int>(bones_.size()); }
  RigidBody* bone(int index) const;

  bool isInFreeFall() const { return freeFall_; }
  void switchToFreeFall();
  void switchToAnimated();

  float muscleWeight() const { return muscle_.value(); }
  void setMuscleWeight(float w) { muscle_.set(clamp01(w)); }
  void fadeMuscleWeight(float target, float duration, float delay = 0);
  /// Speed the limbs lose per second in free fall, as a share (there is no friction).
  float limbDrag() const { return limbDrag_; }
  void setLimbDrag(float d) { limbDrag_ = d < 0 ? 0 : d; }
  float ragdollBlend() const { return blend_.value(); }
  void setRagdollBlend(float b) { blend_.set(clamp01(b)); }
  void fadeRagdollBlend(float target, float duration, float delay = 0);

  /// Pushes every bone for `duration` seconds. Force and Acceleration act in each step of the
  /// duration; Impulse and VelocityChange are spread over it (the whole amount lands once). A
  /// duration of 0 acts in one step.
  void setImpactOnAllLimbs(Vec3 impact, float duration, ForceMode mode);
  /// The same for one bone's rigid body; a body that is not a bone is refused with a log line.
  void setImpact(RigidBody& bone, Vec3 impact, float duration, ForceMode mode);
  int runningImpactCount() const { return static_cast<int>(impacts_.size()); }

  int onBoneCollisionEnter(BoneCollisionHandler handler) { return addHandler(Event::CollisionEnter, std::move(handler)); }
  int onBoneCollisionExit(BoneCollisionHandler handler) { return addHandler(Event::CollisionExit, std::move(handler)); }
  void removeBoneCollisionHandler(int token);
  /// Called each time the ragdoll goes into free fall, whoever switches it.
  int onFreeFall(FreeFallHandler handler);
  void removeFreeFallHandler(int token) { removeBoneCollisionHandler(token); }  // one token space

 protected:
  void fixedUpdate() override;

 private:
  friend class BoneCollisionReporter;
  struct Bone {
    Handle<RigidBody> body;
    int parent = -1;    // index of the parent bone
    Vec3 restOffset;    // from the parent bone, taken when the free fall began
  };
  struct Impact {
    Handle<RigidBody> bone;
    bool allLimbs;
    Vec3 impact;
    float duration;
    float elapsed;
    ForceMode mode;
  };
  enum class Event : uint8_t { CollisionEnter, CollisionExit, FreeFall };
  struct Handler {
    int token;
    Event event;
    bool removed;
    BoneCollisionHandler fn;  // a free fall is reported with no bone
  };

  int addHandler(Event event, BoneCollisionHandler handler);
  void report(Event event, const BoneCollision& report);
  int indexOf(const RigidBody& body) const;
  void startImpact(Handle<RigidBody> bone, Vec3 impact, float duration, ForceMode mode);
  void applyImpacts(float dt);
  void holdPose(float dt);
  bool atRest() const { return !freeFall_ && !muscle_.running() && !blend_.running() && impacts_.empty(); }
  /// Back on the walk of fixed steps: a fade, an impact or the free fall started.
  void wake() { resumePhase(BehaviourPhase::FixedUpdate); }

  Handle<SceneObject> dummy_;
  std::vector<Bone> bones_;  // parents before children
  std::vector<Impact> impacts_;
  std::vector<Handler> handlers_;
  std::vector<Vec3> positions_;  // step buffer
  Fade muscle_{1};
  Fade blend_{0};
  float limbDrag_ = 1;
  bool freeFall_ = false;
  int nextToken_ = 1;
  int reporting_ = 0;
};

/// Added to each bone by the ragdoll: hands the bone's collisions to it.
class BoneCollisionReporter final : public Behaviour, public ICollisionListener {
 public:
  BoneCollisionReporter() = default;
  explicit BoneCollisionReporter(Ragdoll& ragdoll) : ragdoll_(&ragdoll) {}
  Ragdoll* ragdoll() const { return ragdoll_.get(); }
  void setRagdoll(Ragdoll* ragdoll) { ragdoll_ = ragdoll; }
  void onCollisionEnter(const Collision& c) override;
  void onCollisionExit(const Collision& c) override;

 private:
  Handle<Ragdoll> ragdoll_;
};

}  // namespace kiosa
