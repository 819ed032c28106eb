/*
 * Turns each step's list of touching pairs into enter and exit messages and delivers them to
 * listener components. update() compares the new list with pairs_, sorted by key, and queues the
 * differences; deliver() later walks the queue and dispatches each message to the receiver's
 * object and then to its body's object. The entered flags of a pair connect the two phases:
 * dispatching an enter sets the flag for its side, and an exit is queued just for sides whose flag
 * is set. Callbacks may change pairs, components and the queue, so state is checked again at
 * dispatch.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace kiosa {
namespace {

template <class F>
void notify(SceneObject& object, CollisionListeners& listeners, const char* where, F&& call) {
  const auto& components = object.components();
  listeners.refresh(components);
  if (!listeners.anyListener()) return;  // no call can run, so none can add a component either
  for (size_t i = 0; i < components.size(); ++i) {  // components added meanwhile are served too
    Component* c = components[i].get();
    const CollisionListeners::Entry entry = listeners.at(i, *c);
    // Asked right before each call, since an earlier listener may have destroyed or disabled this
    // component. A listener that is not a Behaviour has no enabled state to check.
    if (!entry.listener || c->destroyRequested()) continue;
    if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
    guarded(where, [&] { call(*entry.listener); });
  }
}

const char* nameOf(bool trigger, bool enter) {
  if (trigger) return enter ? "OnTriggerEnter" : "OnTriggerExit";
  return enter ? "OnCollisionEnter" : "OnCollisionExit";
}

}  // namespace

void CollisionListeners::refresh(const std::vector<std::unique_ptr<Component>>& components) {
  bool same = listeners_.size() == components.size();
  for (size_t i = 0; same && i < components.size(); ++i) same = listeners_[i].first == components[i]->instanceId();
  if (same) return;
  listeners_.clear();
  anyListener_ = false;
  for (const auto& c : components) {
    listeners_.emplace_back(c->instanceId(), entryOf(*c));
    anyListener_ = anyListener_ || listeners_.back().second.listener;
  }
}

CollisionListeners::Entry CollisionListeners::entryOf(Component& component) {
  auto* listener = dynamic_cast<ICollisionListener*>(&component);
  return {listener, listener ? dynamic_cast<Behaviour*>(&component) : nullptr};
}

CollisionListeners::Entry CollisionListeners::at(size_t i, Component& component) const {
  if (i < listeners_.size() && listeners_[i].first == component.instanceId()) return listeners_[i].second;
  return entryOf(component);
}

SceneObject* Collision::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

ContactTracker::Key ContactTracker::keyOf(const Collider* a, const Collider* b) {
  int64_t x = a->instanceId(), y = b->instanceId();
  return x < y ? Key{x, y} : Key{y, x};
}

size_t ContactTracker::indexOf(const Key& key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? static_cast<size_t>(it - pairs_.begin()) : pairs_.size();
}

ContactTracker::Pair* ContactTracker::find(const Key& key) {
  size_t i = indexOf(key);
  return i < pairs_.size() ? &pairs_[i] : nullptr;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
  return indexOf(keyOf(&a, &b)) < pairs_.size();
}

// With {1,2} and {3,4} from the last step and {1,2} and {3,5} now, {3,4} gets an exit, {3,5} an
// enter, and {1,2} just carries on. A pair whose trigger flag flipped gets both: an exit of the
// old kind, then an enter of the new.
void ContactTracker::update(std::vector<Touch>& touches) {
  auto keyOfTouch = [](const Touch& t) { return Key{t.idA, t.idB}; };
  std::sort(touches.begin(), touches.end(),
            [&](const Touch& x, const Touch& y) { return keyOfTouch(x) < keyOfTouch(y); });

  // Both lists are sorted by key: one merge finds the pairs that ended, one those that began.
  size_t t = 0;
  for (const Pair& old : pairs_) {
    while (t < touches.size() && keyOfTouch(touches[t]) < old.key) ++t;
    const bool goes = t == touches.size() || !(keyOfTouch(touches[t]) == old.key) || touches[t].trigger != old.trigger;
    if (goes) queue(Kind::Exit, old);
  }
  next_.clear();
  size_t o = 0;
  for (const Touch& touch : touches) {
    Pair p{keyOfTouch(touch), touch.a, touch.b, touch.trigger, touch.contact, touch.relativeVelocity};
    while (o < pairs_.size() && pairs_[o].key < p.key) ++o;
    const Pair* old = o < pairs_.size() && pairs_[o].key == p.key ? &pairs_[o] : nullptr;
    if (old && old->trigger == touch.trigger) {
      // Without carrying these over, a pair touching for several steps would lose its exit, as
      // queue() skips sides not marked as entered.
      p.entered[0] = old->entered[0];
      p.entered[1] = old->entered[1];
    } else {
      // next_.size() is the index p takes in the push below, and so its place in pairs_ after the
      // swap.
      queue(Kind::Enter, p, next_.size());
    }
    next_.push_back(p);
  }
  pairs_.swap(next_);
}

// Erasing keeps the order of the remaining pairs, which the binary search in indexOf() relies on.
// Positions may shift, though, so a queued enter's pairAt can go out of date.
void ContactTracker::closeDestroyed() {
  std::erase_if(pairs_, [this](const Pair& p) {
    if (!p.a->destroyRequested() && !p.b->destroyRequested()) return false;
    queue(Kind::Exit, p);
    return true;
  });
}

void ContactTracker::close(const Collider& c) {
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    queue(Kind::Exit, p);
    return true;
  });
}

void ContactTracker::forget(const Collider& c) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void ContactTracker::queue(Kind kind, const Pair& pair, size_t pairAt) {
  for (int side = 0; side < 2; ++side) {
    if (kind == Kind::Exit && !pair.entered[side]) continue;
    // The pair stores a's velocity minus b's and a normal toward a. If a moves at (2, 0, 0) and b
    // rests, a hears (-2, 0, 0) and b hears (2, 0, 0); the normal is flipped for b instead.
    Message m{kind, pair.trigger, side, pair.key, pairAt, side == 0 ? pair.a : pair.b, side == 0 ? pair.b : pair.a,
              pair.contact, side == 0 ? -pair.relativeVelocity : pair.relativeVelocity};
    if (side == 1) m.contact.normal = -m.contact.normal;
    pending_.push_back(m);
  }
}

void ContactTracker::deliver() {
  if (delivering_ > 0) return;  // the running walk reaches messages added meanwhile
  ++delivering_;
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied because a callback can queue more messages, and growing pending_ would invalidate a
    // reference into it.
    Message m = pending_[i];
    dispatch(m);
  }
  pending_.clear();
  --delivering_;
}

void ContactTracker::dispatch(const Message& m) {
  Collider* receiver = m.receiver.get();
  Collider* other = m.other.get();
  if (!receiver || !other || receiver->destroyRequested()) return;
  const bool enter = m.kind == Kind::Enter;
  if (enter) {
    // The remembered position counts only if the key there still matches; otherwise the pair is
    // searched for. If it was closed since, the enter is dropped, and no exit was queued for this
    // side either.
    Pair* pair = m.pairAt < pairs_.size() && pairs_[m.pairAt].key == m.key ? &pairs_[m.pairAt] : find(m.key);
    if (!pair || other->destroyRequested()) return;
    // Set before the callbacks run, so a pair closed from inside one still owes this side its
    // exit.
    pair->entered[m.side] = true;
  }
  Collision collision;
  if (!m.trigger) {
    collision.collider = other;
    collision.thisCollider = receiver;
    collision.rigidbody = other->attachedRigidBody();
    collision.layer = other->layer();
    collision.relativeVelocity = m.relativeVelocity;
    collision.point = m.contact.point;
    collision.normal = m.contact.normal;
  }
  auto call = [&](ICollisionListener& l) {
    if (m.trigger) {
      enter ? l.onTriggerEnter(*other) : l.onTriggerExit(*other);
    } else {
      enter ? l.onCollisionEnter(collision) : l.onCollisionExit(collision);
    }
  };
  const char* where = nameOf(m.trigger, enter);
  Handle<Collider> otherHandle(other);
  SceneObject& object = receiver->gameObject();
  RigidBody* body = receiver->attachedRigidBody();
  // Null when the body sits on the receiver's own object, so listeners there hear the message
  // once, not twice.
  SceneObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
  notify(object, receiver->listeners_, where, [&](ICollisionListener& l) {
    // An earlier listener may have deleted the other collider, which would leave the captured
    // reference dangling.
    if (otherHandle.alive()) call(l);
  });
  if (bodyObject && !bodyObject->destroyRequested())
    notify(*bodyObject, body->listeners_, where, [&](ICollisionListener& l) {
      if (otherHandle.alive()) call(l);
    });
}

}  // namespace kiosa
