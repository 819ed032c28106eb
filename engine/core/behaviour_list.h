#pragma once
// The enabled behaviours of a Player, ordered by (execution order, creation), one list per
// per-frame message. A behaviour leaves a message's list once the message turns out to do
// nothing for it, and may come back to it when it has work there again. Walks tolerate additions
// and returns (served from the next walk) and removals (skipped at once) made during the walk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiosa {

class Behaviour;

/// The per-frame messages a behaviour receives while it is enabled.
enum class BehaviourPhase : uint8_t { Update, LateUpdate, FixedUpdate, Count };

class BehaviourList {
 public:
  void add(Behaviour* b);
  void remove(Behaviour* b);
  /// Stops walking b in `phase`: its message there does nothing (until resume).
  void skip(Behaviour* b, BehaviourPhase phase);
  /// Walks b in `phase` again after a skip, at its place in the order; nothing when not skipped.
  void resume(Behaviour* b, BehaviourPhase phase);
  size_t size() const { return size_; }

  template <class F>
  void forEach(BehaviourPhase phase, F&& f) {
    mergePending();
    ++walking_;
    List& list = lists_[static_cast<size_t>(phase)];
    const size_t outer = list.walkingAt;  // a nested walk of the same list
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
      // The behaviours lie scattered on the heap: ask for one a few calls before it is reached.
      if (i + kPrefetchAhead < n) __builtin_prefetch(list.entries[i + kPrefetchAhead].behaviour);
      if (Behaviour* b = list.entries[i].behaviour) {
        list.walkingAt = i;
        f(*b);
      }
    }
    list.walkingAt = outer;
    if (--walking_ == 0) compact();
  }

 private:
  static constexpr size_t kNotWalking = static_cast<size_t>(-1);
  static constexpr size_t kPrefetchAhead = 4;
  struct Entry {
    int order;
    int64_t creation;
    Behaviour* behaviour;
  };
  struct List {
    std::vector<Entry> entries;
    size_t holes = 0;  // removed entries left in place until the next compaction
    /// The entry being walked: a behaviour that skips its message from inside it is found
    /// without a search.
    size_t walkingAt = kNotWalking;
    void insert(const Entry& e);
    /// Leaves a hole where b was; false when b is not listed.
    bool erase(Behaviour* b);
  };
  static bool before(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  }
  static uint8_t bit(BehaviourPhase phase) { return static_cast<uint8_t>(1u << static_cast<unsigned>(phase)); }
  void insert(Behaviour* b);
  void mergePending();
  void compact();

  std::array<List, static_cast<size_t>(BehaviourPhase::Count)> lists_;
  std::vector<Behaviour*> pending_;
  struct Resumed {
    Behaviour* behaviour;
    BehaviourPhase phase;
  };
  std::vector<Resumed> resumed_;  // resumed during a walk: joins its list after the walk
  int walking_ = 0;
  size_t size_ = 0;
};

}  // namespace kiosa
