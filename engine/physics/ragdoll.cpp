/*
 * Runs a skeleton of rigid bodies in two modes: animated, where they are kinematic, and free fall,
 * where they are dynamic and steered toward the pose they had when the fall began.
 * setDummySkeleton() comes first, since it builds the bone list that the switches, impacts and
 * pose holding walk. Each fixed update advances the two fades, applies the impacts under way and,
 * in free fall, corrects the bones before the physics step. Reporters on the bones pass collisions
 * to report(), which calls the handlers registered for that event.
 */
#include "engine/physics/ragdoll.h"

#include <algorithm>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace kiosa {
namespace {

// Correcting one limb disturbs its neighbours in the chain, so several passes bring the lengths
// closer together.
constexpr int kLimbPasses = 4;
constexpr float kMuscleRate = 10;  // share of the pose error closed per second at full weight

float checkedTime(float seconds, const char* what, const Component& owner) {
  // NaN fails this test too and becomes 0.
  if (seconds >= 0) return seconds;
  Log::error("Ragdoll on '" + owner.name() + "': negative " + what + " " + std::to_string(seconds) +
             " treated as 0.");
  return 0;
}

}  // namespace

void Ragdoll::setDummySkeleton(SceneObject* root) {
  dummy_ = root;
  bones_.clear();
  impacts_.clear();
  if (!root) return;
  std::vector<RigidBody*> bodies;
  root->getComponentsInChildren<RigidBody>(bodies, true);
  for (RigidBody* body : bodies) {
    Bone bone{body};
    // The parent is the nearest ancestor body already in bones_, so this relies on ancestors being
    // listed before their descendants. Objects without a body are passed over, and the root's own
    // body is still looked at before the search stops.
    for (SceneObject* o = body->gameObject().parent(); o && bone.parent < 0; o = o->parent()) {
      if (RigidBody* above = o->getComponent<RigidBody>()) bone.parent = indexOf(*above);
      if (o == root) break;
    }
    body->setKinematic(!freeFall_);
    body->setUseGravity(freeFall_);
    // A body that already has a reporter gets no second one, so setting the same skeleton again
    // does not double its reports.
    if (!body->getComponent<BoneCollisionReporter>()) body->gameObject().addComponent<BoneCollisionReporter>(*this);
    bones_.push_back(bone);
  }
  // Bones touch neither each other nor the rest of the body.
  std::vector<Collider*> boneColliders, bodyColliders;
  root->getComponentsInChildren<Collider>(boneColliders, true);
  gameObject().getComponentsInChildren<Collider>(bodyColliders, true);
  PhysicsWorld& world = physics();
  for (Collider* a : boneColliders) {
    // The pair of a collider with itself and pairs met a second time are harmless:
    // ignoreCollision() returns early for them.
    for (Collider* b : boneColliders) world.ignoreCollision(*a, *b);
    for (Collider* b : bodyColliders) world.ignoreCollision(*a, *b);
  }
}

bool Ragdoll::dummySkeletonActive() const {
  SceneObject* d = dummy_.get();
  return d && d->activeSelf();
}

void Ragdoll::setDummySkeletonActive(bool active) {
  SceneObject* d = dummy_.get();
  if (!d) {
    Log::warning("Ragdoll on '" + name() + "' has no dummy skeleton to switch.");
    return;
  }
  d->setActive(active);
}

RigidBody* Ragdoll::bone(int index) const {
  // Null for an index out of range and also for a bone whose body is gone.
  return index >= 0 && index < boneCount() ? bones_[static_cast<size_t>(index)].body.get() : nullptr;
}

int Ragdoll::indexOf(const RigidBody& body) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].body.get() == &body) return static_cast<int>(i);
  return -1;
}

void Ragdoll::switchToFreeFall() {
  // A repeated call must not go on: it would replace the captured pose with the one in mid-fall
  // and report the fall again.
  if (freeFall_) return;
  freeFall_ = true;
  wake();
  for (Bone& bone : bones_) {
    RigidBody* body = bone.body.get();
    if (!body) continue;
    body->setKinematic(false);
    body->setUseGravity(true);
    RigidBody* parent = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)].body.get() : nullptr;
    // The pose to hold is the plain difference of the two positions at this moment. It does not
    // turn with the parent later.
    bone.restOffset = parent ? body->position() - parent->position() : Vec3{};
  }
  report(Event::FreeFall, BoneCollision{this, {}, {}});
}

void Ragdoll::switchToAnimated() {
  freeFall_ = false;
  for (Bone& bone : bones_)
    if (RigidBody* body = bone.body.get()) {
      body->setKinematic(true);
      body->setUseGravity(false);
      body->setVelocity({});
    }
}

void Ragdoll::fadeMuscleWeight(float target, float duration, float delay) {
  muscle_.start(clamp01(target), checkedTime(duration, "fade duration", *this), checkedTime(delay, "fade delay", *this));
  wake();
}

void Ragdoll::fadeRagdollBlend(float target, float duration, float delay) {
  blend_.start(clamp01(target), checkedTime(duration, "fade duration", *this), checkedTime(delay, "fade delay", *this));
  wake();
}

void Ragdoll::setImpactOnAllLimbs(Vec3 impact, float duration, ForceMode mode) {
  startImpact({}, impact, duration, mode);
}

void Ragdoll::setImpact(RigidBody& bone, Vec3 impact, float duration, ForceMode mode) {
  if (indexOf(bone) < 0) {
    Log::error("Ragdoll on '" + name() + "': '" + bone.name() + "' is not one of its bones.");
    return;
  }
  startImpact(&bone, impact, duration, mode);
}

void Ragdoll::startImpact(Handle<RigidBody> bone, Vec3 impact, float duration, ForceMode mode) {
  // An empty handle means all limbs. That is settled here once, so an impact on a single bone that
  // dies later fades out unused instead of spreading to the whole skeleton.
  impacts_.push_back({bone, !bone.alive(), impact, checkedTime(duration, "impact duration", *this), 0, mode});
  wake();
}

void Ragdoll::fixedUpdate() {
  const float dt = Player::current().time().fixedDeltaTime;
  muscle_.advance(dt);
  blend_.advance(dt);
  applyImpacts(dt);
  if (freeFall_) holdPose(dt);
  // With nothing left to do the fixed update is skipped; the methods that bring new work call
  // wake().
  if (atRest()) skipPhase(BehaviourPhase::FixedUpdate);
}

void Ragdoll::applyImpacts(float dt) {
  for (size_t i = 0; i < impacts_.size();) {
    Impact& im = impacts_[i];
    const bool instant = im.duration <= 0;
    // The last share is cut to what remains. With a duration of 0.05 and steps of 0.02 the shares
    // are 0.02, 0.02 and 0.01.
    const float share = instant ? dt : std::min(dt, im.duration - im.elapsed);
    Vec3 push;
    if (im.mode == ForceMode::Force || im.mode == ForceMode::Acceleration) {
      // A force is a rate, so whole steps apply it in full and a cut last step only in part: 0.01
      // of 0.02 gives half.
      push = im.impact * (share / dt);
    } else {
      // Here the impact is a total to be spread out. The shares above give 0.4, 0.4 and 0.2 of it,
      // which add up to the whole.
      push = instant ? im.impact : im.impact * (share / im.duration);
    }
    auto apply = [&](RigidBody* body) {
      if (body && body->participates()) body->addForce(push, im.mode);
    };
    if (im.allLimbs) {
      for (const Bone& bone : bones_) apply(bone.body.get());
    } else {
      apply(im.bone.get());
    }
    im.elapsed += share;
    // The small tolerance keeps rounding in the summed shares from leaving a sliver for one more
    // step.
    if (instant || im.elapsed + 1e-6f >= im.duration) {
      // Erasing moves the next impact into slot i, so i stays where it is.
      impacts_.erase(impacts_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void Ragdoll::holdPose(float dt) {
  const size_t n = bones_.size();
  // Working copy of the positions: corrections gather here and reach the transforms once at the
  // end. Entries of bones that are not live stay stale, but are not read, since a limb is handled
  // only when both its ends are live.
  positions_.resize(n);
  auto live = [this](size_t i) -> RigidBody* {
    RigidBody* b = bones_[i].body.get();
    return b && b->participates() && !b->isKinematic() ? b : nullptr;
  };
  for (size_t i = 0; i < n; ++i)
    if (RigidBody* b = live(i)) positions_[i] = b->position();

  // Muscles: steer each bone's velocity relative to its parent toward holding its pose; the
  // parent takes the opposite share, so the body as a whole gains no momentum.
  const float w = muscle_.value();
  for (size_t i = 0; i < n; ++i) {
    const int p = bones_[i].parent;
    RigidBody* child = live(i);
    RigidBody* parent = p >= 0 ? live(static_cast<size_t>(p)) : nullptr;
    if (!child || !parent) continue;
    const Vec3 target = positions_[static_cast<size_t>(p)] + bones_[i].restOffset;
    // A bone 0.1 away from its target is wanted at a speed of 1 relative to its parent.
    const Vec3 wanted = (target - positions_[i]) * (kMuscleRate);
    // At weight 1 the relative velocity becomes exactly the wanted one, at 0.5 it goes half the
    // way, and at 0 nothing changes.
    const Vec3 change = (wanted - (child->velocity() - parent->velocity())) * w;
    const float wc = 1 / child->mass(), wp = 1 / parent->mass();
    // Shares go by inverse mass. For a child of mass 1 and a parent of mass 3 they are 0.75 and
    // 0.25, so a change of 4 gives +3 and -1, and the momenta +3 and -3 cancel.
    child->setVelocity(child->velocity() + change * (wc / (wc + wp)));
    parent->setVelocity(parent->velocity() - change * (wp / (wc + wp)));
  }
  // Without the floor at 0 a strong drag would reverse the motion: a drag of 60 at a step of 0.02
  // would give -0.2.
  const float keep = std::max(0.0f, 1.0f - limbDrag_ * dt);
  for (size_t i = 0; i < n; ++i)
    if (RigidBody* b = live(i)) b->setVelocity(b->velocity() * keep);

  // Limbs keep their lengths: move both ends, the lighter one more.
  for (int pass = 0; pass < kLimbPasses; ++pass)
    for (size_t i = 0; i < n; ++i) {
      const int p = bones_[i].parent;
      RigidBody* child = live(i);
      RigidBody* parent = p >= 0 ? live(static_cast<size_t>(p)) : nullptr;
      if (!child || !parent) continue;
      Vec3& pc = positions_[i];
      Vec3& pp = positions_[static_cast<size_t>(p)];
      const Vec3 d = pc - pp;
      const float len = d.length(), rest = bones_[i].restOffset.length();
      // Ends that coincide give no direction to push along.
      if (len < 1e-6f) continue;
      const Vec3 dir = d / len;
      const float wc = 1 / child->mass(), wp = 1 / parent->mass();
      const float err = len - rest;
      // With masses 1 and 3, a limb 1.2 long that should be 1.0 has its child pulled in by 0.15
      // and its parent drawn out by 0.05.
      pc -= dir * (err * wc / (wc + wp));
      pp += dir * (err * wp / (wc + wp));
      // Only the relative speed along the limb is taken away, so that the next step does not
      // stretch it again; sideways motion stays and the limb can swing.
      const float apart = Vec3::dot(child->velocity() - parent->velocity(), dir);
      child->setVelocity(child->velocity() - dir * (apart * wc / (wc + wp)));
      parent->setVelocity(parent->velocity() + dir * (apart * wp / (wc + wp)));
    }
  // Moving a parent's transform carries its children along, so each child is placed after its
  // parent to end up at its own position.
  for (size_t i = 0; i < n; ++i)  // parents first
    if (RigidBody* b = live(i)) b->transform().setPosition(positions_[i]);
}

int Ragdoll::addHandler(Event event, BoneCollisionHandler handler) {
  handlers_.push_back({nextToken_, event, false, std::move(handler)});
  return nextToken_++;
}

int Ragdoll::onFreeFall(FreeFallHandler handler) {
  return addHandler(Event::FreeFall, [fn = std::move(handler)](const BoneCollision&) { fn(); });
}

void Ragdoll::removeBoneCollisionHandler(int token) {
  // Only marks the handler, because a report may be walking the list; the entry is erased when the
  // outermost report ends.
  for (Handler& h : handlers_)
    if (h.token == token) h.removed = true;
}

void Ragdoll::report(Event event, const BoneCollision& report) {
  // Indexed by the event's value, so the order has to follow Ragdoll::Event.
  static constexpr const char* kNames[] = {"RagdollBoneCollisionEnter", "RagdollBoneCollisionExit", "RagdollFreeFall"};
  const size_t count = handlers_.size();  // handlers added meanwhile hear the next report
  ++reporting_;
  for (size_t i = 0; i < count; ++i) {
    if (handlers_[i].removed || handlers_[i].event != event) continue;
    // Called through a copy, since a handler that adds another may make the vector reallocate
    // under the running function.
    BoneCollisionHandler fn = handlers_[i].fn;
    guarded(kNames[static_cast<size_t>(event)], [&] { fn(report); });
  }
  // Handlers can set off a nested report. Only the outermost one erases, so the indices of those
  // still looping stay valid.
  if (--reporting_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
}

void BoneCollisionReporter::onCollisionEnter(const Collision& c) {
  Ragdoll* r = ragdoll_.get();
  RigidBody* bone = getComponent<RigidBody>();
  // Nothing is reported once the ragdoll is gone or the object has lost its body.
  if (r && bone) r->report(Ragdoll::Event::CollisionEnter, BoneCollision{r, bone, c});
}

void BoneCollisionReporter::onCollisionExit(const Collision& c) {
  Ragdoll* r = ragdoll_.get();
  RigidBody* bone = getComponent<RigidBody>();
  if (r && bone) r->report(Ragdoll::Event::CollisionExit, BoneCollision{r, bone, c});
}

}  // namespace kiosa
