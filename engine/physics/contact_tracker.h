#pragma once
// Bookkeeping of touching collider pairs across steps and the messages it owes behaviours.
// Each step hands over the pairs that touch; the tracker compares them with the previous step's
// and buffers enter and exit messages, delivered afterwards through the exception boundary.
// Rules: one enter and one exit per pair and side; an exit only follows a delivered enter;
// nothing is delivered to a component whose object is being destroyed, and no enter names an
// object being destroyed. A pair with a collider about to be deleted is closed before the
// deletion, so the surviving side still hears its exit.

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/shape_contact.h"

namespace kiosa {

class Collider;

/// A pair that touches during a step; `a` has the lower instance id.
struct Touch {
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  geom::Contact contact;   // normal from b toward a
  Vec3 relativeVelocity;   // velocity of a minus velocity of b
  int64_t idA = 0, idB = 0;  // the instance ids of a and b
};

class ContactTracker {
 public:
  /// Takes the step's touching pairs (reordered in place) and buffers the messages.
  void update(std::vector<Touch>& touches);
  /// Closes the pairs in which a collider's destruction was requested.
  void closeDestroyed();
  /// Closes every pair of the collider.
  void close(const Collider& collider);
  /// Drops the collider's pairs without messages (it is being deleted).
  void forget(const Collider& collider);
  /// Delivers the buffered messages, oldest first.
  void deliver();

  bool touching(const Collider& a, const Collider& b) const;
  size_t pairCount() const { return pairs_.size(); }
  bool hasPending() const { return !pending_.empty(); }

 private:
  struct Key {
    int64_t a = 0, b = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Key key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    geom::Contact contact;
    Vec3 relativeVelocity;
    bool entered[2] = {false, false};  // the enter reached side a / side b
  };
  enum class Kind { Enter, Exit };
  struct Message {
    Kind kind;
    bool trigger;
    int side;  // 0: a hears about b; 1: b hears about a
    Key key;
    size_t pairAt;  // where the pair was in pairs_ when queued: looked up again only when moved
    Handle<Collider> receiver;
    Handle<Collider> other;
    geom::Contact contact;
    Vec3 relativeVelocity;
  };

  static Key keyOf(const Collider* a, const Collider* b);
  /// `pairAt`: the pair's position in pairs_ (an enter's, once update() swapped the lists in).
  void queue(Kind kind, const Pair& pair, size_t pairAt = 0);
  size_t indexOf(const Key& key) const;  // pairs_.size() when absent
  Pair* find(const Key& key);
  void dispatch(const Message& m);

  std::vector<Pair> pairs_;   // sorted by key
  std::vector<Pair> next_;
  std::vector<Message> pending_;
  int delivering_ = 0;
};

}  // namespace kiosa
