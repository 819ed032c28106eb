/*
 * Keeps the lists of colliders and bodies, answers ray casts against them and sends out each fixed
 * step's messages. Beside each list runs an array of kept data with the same slots, so a removal
 * has to touch both, and the note methods refresh the copies after a change. A new body waits in
 * newBodies_ until linkNewBodies() counts its object and marks the colliders below it; from then
 * on nearestBody() can find it. Ray casts read the colliders themselves, not the kept copies.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kiosa {
namespace {

bool validLayer(int layer, const char* call) {
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::error(std::string(call) + ": layer " + std::to_string(layer) + " is outside 0..31.");
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Player& player) : player_(player) {
  stepHook_ = player.addHook(FramePhase::FixedStep, [this] { step(fixedDeltaTime()); });
  endHook_ = player.addHook(FramePhase::EndOfFrame, [this] {
    // Closing comes first, so that the exits it produces go out in this same delivery.
    tracker_.closeDestroyed();
    tracker_.deliver();
  });
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies that outlive the world (held by a template asset) forget it.
  for (Collider* c : colliders_.items())
    if (c) c->world_ = nullptr;
  for (size_t i = 0; i < bodies_.items().size(); ++i) {
    if (RigidBody* b = bodies_.items()[i]) {
      // During its time in the world a body's velocity lives in the kept array, so it is copied
      // back before the array goes away.
      b->velocity_ = bodies_.data()[i].velocity;
      b->world_ = nullptr;
    }
  }
  // Both hooks captured `this`, so they must not stay with the Player once the world is gone.
  player_.removeHook(stepHook_);
  player_.removeHook(endHook_);
}

namespace {

/// One less of what `object` holds in `counts`.
void uncount(std::unordered_map<const SceneObject*, int>& counts, const SceneObject& object) {
  const auto it = counts.find(&object);
  // Entries at zero are erased, because callers take contains() to mean that the object holds at
  // least one.
  if (it != counts.end() && --it->second == 0) counts.erase(it);
}

}  // namespace

void PhysicsWorld::remove(Collider& c) {
  // The slot is read before the list's remove(), while it still names this collider's entry.
  if (c.listEntry_.slot >= 0) {
    colliders_.data()[static_cast<size_t>(c.listEntry_.slot)] = {};  // a hole is never in step
  }
  colliders_.remove(c);
  if (c.everLinked_) uncount(linkedColliderObjects_, c.gameObject());
  tracker_.forget(c);
}

void PhysicsWorld::remove(RigidBody& b) {
  if (b.listEntry_.slot >= 0) keptBody(b).inStep = false;  // a hole is never in step
  if (bodies_.remove(b)) {  // the bodies moved: their colliders learn the new slots
    for (RigidBody* moved : bodies_.items())
      for (Collider* c : moved->colliders_) c->bodySlot_ = moved->listEntry_.slot;
  }
  // A body still in newBodies_ was never counted, so erasing it there is enough. Only when nothing
  // was erased has linkNewBodies() raised the count that must now drop.
  if (std::erase(newBodies_, &b) == 0) uncount(bodyObjects_, b.gameObject());  // linked: its object counts it
}

void PhysicsWorld::noteCollider(const Collider& c) {
  if (c.listEntry_.slot >= 0)
    colliders_.data()[static_cast<size_t>(c.listEntry_.slot)] = {&c.transform(), c.layer(), c.participates()};
}

void PhysicsWorld::noteBody(const RigidBody& b) {
  if (b.listEntry_.slot >= 0) keptBody(b).inStep = b.participates();
}

bool PhysicsWorld::participationKept() const {
  for (size_t i = 0; i < colliders_.items().size(); ++i) {
    const Collider* c = colliders_.items()[i];
    const KeptCollider& kept = colliders_.data()[i];
    // The layer is compared only for colliders in step. One that is out may hold an old layer,
    // since noteCollider() writes layer and participation together when it comes back.
    if (c && (kept.inStep != c->participates() || (kept.inStep && kept.layer != c->layer()))) return false;
  }
  for (size_t i = 0; i < bodies_.items().size(); ++i) {
    const RigidBody* b = bodies_.items()[i];
    if (b && (bodies_.data()[i].inStep != b->participates() || bodies_.data()[i].kinematic != b->isKinematic()))
      return false;
  }
  return true;
}

// Starts at the object itself, so its own body wins over an ancestor's. The map lookup spares a
// component search on objects without a counted body.
RigidBody* PhysicsWorld::nearestBody(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (bodyObjects_.contains(o))
      if (RigidBody* body = o->getComponent<RigidBody>()) return body;
  return nullptr;
}

void PhysicsWorld::linkNewBodies() {
  if (newBodies_.empty()) return;
  for (RigidBody* b : newBodies_) {
    // A count rather than a flag, so that removing one of two bodies on an object leaves the other
    // findable.
    ++bodyObjects_[&b->gameObject()];
    markLinksBelow(b->gameObject());
  }
  newBodies_.clear();
}

void PhysicsWorld::markLinksBelow(const SceneObject& object) {
  // A collider that never linked is still marked from its making.
  if (linkedColliderObjects_.contains(&object)) {
    // The shared scratch list is finished with before the recursion below refills it.
    linkScratch_.clear();
    object.getComponents<Collider>(linkScratch_);
    for (Collider* c : linkScratch_) c->linkStale_ = true;
  }
  // Goes on through children that have a body of their own; their colliders merely look again.
  for (const auto& child : object.children()) markLinksBelow(*child);
}

// Closes the collider's pairs and sends the messages at once, without waiting for the next step or
// the end of the frame.
void PhysicsWorld::releaseCollider(Collider& c) {
  tracker_.close(c);
  tracker_.deliver();
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!validLayer(a, "ignoreLayerCollision") || !validLayer(b, "ignoreLayerCollision")) return;
  if (ignore) {
    // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 sets the bit of
    // 5 in row 3 and the bit of 3 in row 5.
    ignoredLayers_[a] |= maskOf(b);
    ignoredLayers_[b] |= maskOf(a);
  } else {
    ignoredLayers_[a] &= ~maskOf(b);
    ignoredLayers_[b] &= ~maskOf(a);
  }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  // A layer out of range counts as ignored, without a log entry, so layersCollide() answers false
  // for it.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return (ignoredLayers_[a] & maskOf(b)) != 0;
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  // Returning when the pair is already in the wanted state keeps duplicates out of the lists, and
  // a collider never lists itself.
  if (&a == &b || a.ignores(&b) == ignore) return;
  if (ignore) {
    a.ignored_.push_back(const_cast<Collider*>(&b));
    b.ignored_.push_back(const_cast<Collider*>(&a));
  } else {
    std::erase(a.ignored_, &b);
    std::erase(b.ignored_, &a);
  }
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
  // ignoreCollision() writes both lists together, so either can answer and the shorter one is
  // searched.
  return a.ignored_.size() <= b.ignored_.size() ? a.ignores(&b) : b.ignores(&a);
}

void PhysicsWorld::raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) const {
  out.clear();
  // The negated comparison turns away NaN as well as negative distances; infinity passes. `out` is
  // already empty by then.
  if (ray.direction.sqrLength() == 0 || !(maxDistance >= 0)) return;
  const bool hitTriggers = triggers == QueryTriggers::Collide ||
                           (triggers == QueryTriggers::UseGlobal && queriesHitTriggers_);
  for (Collider* c : colliders_.items()) {
    if (!c || !c->participates() || (mask & maskOf(c->layer())) == 0) continue;
    if (c->isTrigger() && !hitTriggers) continue;
    if (auto hit = c->raycast(ray, maxDistance)) out.push_back(*hit);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  raycastAll(ray, hits, maxDistance, mask, triggers);
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
  if (ray.direction.sqrLength() == 0 || !(maxDistance >= 0)) return std::nullopt;
  const bool hitTriggers = triggers == QueryTriggers::Collide ||
                           (triggers == QueryTriggers::UseGlobal && queriesHitTriggers_);
  std::optional<RaycastHit> best;
  for (Collider* c : colliders_.items()) {
    if (!c || !c->participates() || (mask & maskOf(c->layer())) == 0) continue;
    if (c->isTrigger() && !hitTriggers) continue;
    auto hit = c->raycast(ray, maxDistance);
    // The strict comparison keeps the first listed collider on a tie, which matches the first
    // entry of raycastAll().
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

void PhysicsWorld::step(float dt) {
  ++stepCount_;
  // A step of zero length moves nothing, yet it is counted and still delivers waiting messages.
  if (dt > 0) simulate(dt);
  tracker_.deliver();
}

PhysicsWorld& physics() { return Player::current().system<PhysicsWorld>(); }

}  // namespace kiosa
