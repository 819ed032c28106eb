// The simulation part of PhysicsWorld: one fixed step.

#include <algorithm>
#include <cassert>
#include <span>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace kiosa {
namespace {

int depthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

constexpr int kPenetrationPasses = 2;
// How many slots ahead the gather asks for a collider's shape and its parent's placement;
// the collider's own transform, which those are found through, is asked for twice as far ahead.
constexpr size_t kGatherAhead = 6;

/// A kinematic body's world position from the world placement its collider's shape was just
/// built on: Transform::position() would walk the chain of parents again.
Vec3 placedPosition(const Transform& transform) {
  const Mat4& world = transform.worldPlacement().matrix;
  return {world.at(0, 3), world.at(1, 3), world.at(2, 3)};
}

}  // namespace

void PhysicsWorld::simulate(float dt) {
  assert(participationKept());  // every change of participation was told
  integrateBodies(dt);
  writeBodyPositions(false);
  gatherProxies();
  findTouches();
  resolveImpacts();
  resolvePenetrations();
  writeBodyPositions(true);
  finishBodies();
  tracker_.update(touches_);
}

void PhysicsWorld::integrateBodies(float dt) {
  states_.clear();
  kinematicToPlace_ = 0;
  stepSeconds_ = dt;
  // Who takes part, and how, is read off what the bodies told, kept beside the list: a kinematic
  // body is not read.
  std::vector<KeptBody>& kept = bodies_.data();
  for (size_t i = 0; i < kept.size(); ++i) {
    KeptBody& k = kept[i];
    if (!k.inStep) {  // holes are never in step
      k.hasLastStepPosition = false;  // it starts at rest where it comes back
      k.stepIndex = kOutOfStep;
      continue;
    }
    const int slot = static_cast<int>(i);
    if (k.kinematic) {
      // Placed where its transform puts it once the shapes are built: with the shape of its
      // collider, whose placement is then at hand, or after them. It drops queued forces.
      k.stepIndex = kKinematicToPlace;
      ++kinematicToPlace_;
      if (k.forcesQueued) bodies_.items()[i]->clearForces();
      continue;
    }
    RigidBody* body = bodies_.items()[i];
    k.stepIndex = static_cast<int>(states_.size());
    BodyState& s = states_.emplace_back();  // in place, as the proxies are
    s.body = body;
    s.slot = slot;
    s.impactTime = 1.0f;
    const Vec3 here = body->position();
    Vec3 velocity = k.velocity + body->pendingVelocityChange(dt);
    if (body->useGravity_) velocity += gravity_ * dt;
    velocity *= std::max(0.0f, 1.0f - body->drag_ * dt);
    s.start = here;
    s.end = s.integratedEnd = here + velocity * dt;
    s.velocity = velocity;
    s.depth = depthOf(body->gameObject());
    if (k.forcesQueued) body->clearForces();
  }
  // By depth, registration order within a depth (a counting sort: no comparisons, and the buffers
  // are kept).
  depthCounts_.clear();
  for (const BodyState& s : states_) {
    if (size_t(s.depth) >= depthCounts_.size()) depthCounts_.resize(size_t(s.depth) + 1, 0);
    ++depthCounts_[size_t(s.depth)];
  }
  int start = 0;
  for (int& count : depthCounts_) {
    const int n = count;
    count = start;
    start += n;
  }
  writeOrder_.resize(states_.size());
  for (size_t i = 0; i < states_.size(); ++i)
    writeOrder_[size_t(depthCounts_[size_t(states_[i].depth)]++)] = static_cast<int>(i);
}

void PhysicsWorld::writeBodyPositions(bool onlyMovedByContacts) {
  // Parents first, so a nested body lands where it was computed to be. Once one body is written
  // again, every later one is too: it may hang below it.
  bool rewriting = !onlyMovedByContacts;
  for (int i : writeOrder_) {
    const BodyState& s = states_[static_cast<size_t>(i)];
    if (!rewriting && s.end == s.integratedEnd) continue;
    rewriting = true;
    s.body->transform().setPosition(s.end);
  }
}

void PhysicsWorld::gatherProxies() {
  const Vec3 margin = Vec3::one() * contactOffset_;  // pairs that nearly touch still count
  linkNewBodies();
  // Written by index, the first proxyCount_ in use: the arrays only grow, so a step neither
  // clears, fills nor checks capacity per proxy.
  const size_t count = colliders_.items().size();
  if (proxies_.size() < count) {
    proxies_.resize(count);
    entries_.resize(count);
  }
  size_t at = 0;
  // Read through plain pointers: the calls in the loop would make the compiler load each list's
  // storage again on every pass.
  KeptBody* const kept = bodies_.data().data();
  // Who takes part, and on which layer, is read off what the colliders told, kept beside the
  // list: the step reads no collider or object to learn it.
  const KeptCollider* const keptColliders = colliders_.data().data();
  Collider* const* const colliders = colliders_.items().data();
  Proxy* const proxies = proxies_.data();
  BroadPhaseEntry* const entries = entries_.data();
  const BodyState* const states = states_.data();
  for (size_t n = 0; n < std::min(count, 2 * kGatherAhead); ++n)
    if (keptColliders[n].inStep) keptColliders[n].transform->prefetchWorldPlacement();
  for (size_t n = 0; n < count; ++n) {
    prefetchGatherAhead(keptColliders, colliders, count, n);
    const KeptCollider& keptCollider = keptColliders[n];
    const int layer = keptCollider.layer;
    if (!keptCollider.inStep || layer < 0 || layer >= kLayerCount) continue;  // holes are never in step
    Collider* c = colliders[n];
    // First: it brings the placement up to date.
    const geom::Shape& shape = c->cachedWorldShapeOn(*keptCollider.transform);
    const int slot = c->linkedBodySlot(*keptCollider.transform);
    const int stepIndex = slot >= 0 ? kept[static_cast<size_t>(slot)].stepIndex : kOutOfStep;
    const bool dynamic = stepIndex >= 0;
    const bool kinematic = stepIndex < kOutOfStep;
    if (stepIndex == kKinematicToPlace && c->bodyOnObject_)
      placeKinematic(kept[static_cast<size_t>(slot)], placedPosition(*keptCollider.transform));
    const bool trigger = c->isTrigger();
    const BodyState* s = dynamic ? &states[static_cast<size_t>(stepIndex)] : nullptr;
    const Vec3 sweep = s ? s->end - s->start : Vec3{};
    Proxy& p = proxies[at];
    p.collider = c;
    p.body = dynamic ? stepIndex : -1;
    p.kinematic = kinematic ? slot : -1;
    p.shape = &shape;
    p.sweep = sweep;
    p.trigger = trigger;
    Bounds b = shape.bounds();
    if (sweep.sqrLength() > 0) b = b.merged(b.translated(-sweep));
    BroadPhaseEntry& e = entries[at];
    e.bounds = {b.min - margin, b.max + margin};
    e.id = c;
    e.body = dynamic || kinematic ? slot : -1;  // which body: colliders of one body never pair
    e.layer = layer;
    e.reacts = trigger || dynamic;
    ++at;
  }
  proxyCount_ = at;
  // Kinematic bodies whose colliders were not placed with them, if any: found by a walk of the list.
  for (size_t slot = 0; kinematicToPlace_ > 0 && slot < bodies_.items().size(); ++slot)
    if (kept[slot].stepIndex == kKinematicToPlace)
      placeKinematic(kept[slot], placedPosition(bodies_.items()[slot]->transform()));
}

void PhysicsWorld::prefetchGatherAhead(const KeptCollider* kept, Collider* const* colliders, size_t count,
                                       size_t n) {
  // Each collider's work waits on a chain of loads from scattered objects (the transform, the
  // parent's placement, the cached shape), longer than the out-of-order window reaches.
  if (n + 2 * kGatherAhead < count && kept[n + 2 * kGatherAhead].inStep)
    kept[n + 2 * kGatherAhead].transform->prefetchWorldPlacement();
  if (n + kGatherAhead >= count || !kept[n + kGatherAhead].inStep) return;
  colliders[n + kGatherAhead]->prefetchWorldShape();
  if (const Transform* up = kept[n + kGatherAhead].transform->parent()) up->prefetchWorldPlacement();
}

void PhysicsWorld::placeKinematic(KeptBody& k, Vec3 here) {
  const Vec3 before = k.hasLastStepPosition ? k.lastStepPosition : here;
  k.velocity = (here - before) / stepSeconds_;
  k.lastStepPosition = here;
  k.hasLastStepPosition = true;
  k.stepIndex = kKinematicPlaced;
  --kinematicToPlace_;
}

void PhysicsWorld::findTouches() {
  touches_.clear();
  solids_.clear();
  broadPhase_.findPairs(std::span(entries_).first(proxyCount_), ignoredLayers_, candidates_);
  for (const auto& [i, j] : candidates_) testPair(i, j);
  // Contacts resolve in the order of their proxies, whatever order the broad phase found them in.
  std::sort(solids_.begin(), solids_.end(), [](const SolidContact& x, const SolidContact& y) {
    const std::pair kx{std::min(x.a, x.b), std::max(x.a, x.b)}, ky{std::min(y.a, y.b), std::max(y.a, y.b)};
    return kx < ky;
  });
}

void PhysicsWorld::testPair(int i, int j) {
  int64_t idA = proxies_[static_cast<size_t>(i)].collider->instanceId();
  int64_t idB = proxies_[static_cast<size_t>(j)].collider->instanceId();
  if (idA > idB) {
    std::swap(i, j);
    std::swap(idA, idB);
  }
  const Proxy& a = proxies_[static_cast<size_t>(i)];
  const Proxy& b = proxies_[static_cast<size_t>(j)];
  if (!a.collider->ignored_.empty() && getIgnoreCollision(*a.collider, *b.collider)) return;
  const bool trigger = a.trigger || b.trigger;
  const bool dynA = dynamicProxy(a), dynB = dynamicProxy(b);
  if (!trigger && !dynA && !dynB) return;

  const Vec3 sweep = a.sweep - b.sweep;
  if (trigger) {  // needs neither the time of the touch nor its details
    if (!geom::touchesDuringSweep(*a.shape, sweep, *b.shape)) return;
    touches_.push_back(Touch{a.collider, b.collider, true, {}, proxyVelocity(a) - proxyVelocity(b), idA, idB});
    return;
  }
  std::optional<float> toi = geom::timeOfImpact(*a.shape, sweep, *b.shape);
  geom::Contact c;
  if (toi) {
    c = geom::contact(a.shape->translated(a.sweep * (*toi - 1.0f)), b.shape->translated(b.sweep * (*toi - 1.0f)));
  } else {
    c = geom::contact(*a.shape, *b.shape);
    if (c.distance > contactOffset_) return;
  }
  touches_.push_back(Touch{a.collider, b.collider, false, c, proxyVelocity(a) - proxyVelocity(b), idA, idB});
  solids_.push_back({i, j});
  if (!toi || *toi <= 0 || *toi >= 1) return;
  for (int body : {dynA ? a.body : -1, dynB ? b.body : -1}) {
    if (body < 0) continue;
    BodyState& s = states_[static_cast<size_t>(body)];
    s.impactTime = std::min(s.impactTime, *toi);
  }
}

void PhysicsWorld::resolveImpacts() {
  // Back to the first touch; the velocities change in the contact pass that follows.
  for (BodyState& s : states_)
    if (s.impactTime < 1) s.end = s.start + (s.end - s.start) * s.impactTime;
}

Vec3 PhysicsWorld::proxyCorrection(const Proxy& p) const {
  if (p.body < 0) return {};
  const BodyState& s = states_[static_cast<size_t>(p.body)];
  return s.end - s.integratedEnd;
}

void PhysicsWorld::resolvePenetrations() {
  for (int pass = 0; pass < kPenetrationPasses; ++pass) {
    for (const SolidContact& sc : solids_) {
      const Proxy& a = proxies_[static_cast<size_t>(sc.a)];
      const Proxy& b = proxies_[static_cast<size_t>(sc.b)];
      const bool dynA = dynamicProxy(a), dynB = dynamicProxy(b);
      BodyState* sa = dynA ? &states_[static_cast<size_t>(a.body)] : nullptr;
      BodyState* sb = dynB ? &states_[static_cast<size_t>(b.body)] : nullptr;
      const float invA = sa ? 1.0f / sa->body->mass_ : 0.0f;
      const float invB = sb ? 1.0f / sb->body->mass_ : 0.0f;
      const float total = invA + invB;
      if (total <= 0) continue;
      const geom::Contact c =
          geom::contact(a.shape->translated(proxyCorrection(a)), b.shape->translated(proxyCorrection(b)));
      if (c.distance > contactOffset_) continue;
      if (c.distance < 0) {
        const float depth = -c.distance;
        if (sa) sa->end += c.normal * (depth * invA / total);
        if (sb) sb->end -= c.normal * (depth * invB / total);
      }
      const Vec3 va = sa ? sa->velocity : proxyVelocity(a), vb = sb ? sb->velocity : proxyVelocity(b);
      const float approach = Vec3::dot(va - vb, c.normal);
      if (approach >= 0) continue;
      const float bounce = std::max(sa ? sa->body->bounciness_ : 0.0f, sb ? sb->body->bounciness_ : 0.0f);
      const float j = -(1.0f + bounce) * approach / total;
      if (sa) sa->velocity += c.normal * (j * invA);
      if (sb) sb->velocity -= c.normal * (j * invB);
    }
  }
}

void PhysicsWorld::finishBodies() {
  std::vector<KeptBody>& kept = bodies_.data();
  for (const BodyState& s : states_) {
    KeptBody& k = kept[static_cast<size_t>(s.slot)];
    k.velocity = s.velocity;
    k.lastStepPosition = s.end;
    k.hasLastStepPosition = true;
    k.stepIndex = kOutOfStep;
  }
}

}  // namespace kiosa
