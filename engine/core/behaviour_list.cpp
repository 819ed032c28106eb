/*
 * Keeps one sorted list per phase while letting callbacks change membership in the middle of a
 * walk. Additions and returns made during a walk wait in side queues that the next outermost walk
 * merges, and removals blank their entry in place. Entries therefore never shift under a walk's
 * index, and compaction waits until the outermost walk has ended.
 */
#include "engine/core/behaviour_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace kiosa {

void BehaviourList::List::insert(const Entry& e) {
  entries.insert(std::upper_bound(entries.begin(), entries.end(), e, before), e);
}

bool BehaviourList::List::erase(Behaviour* b) {
  // A removal leaves a hole that the next walk's end compacts: erasing from the middle of a long
  // list on every removal moved the whole tail each time.
  if (walkingAt < entries.size() && entries[walkingAt].behaviour == b) {
    entries[walkingAt].behaviour = nullptr;
    ++holes;
    return true;
  }
  // Built from the order stored by add, because executionOrder() may answer differently by now.
  // Holes keep their order and creation values, so the binary search still works across them.
  const Entry key{b->listOrder_, b->instanceId(), b};
  for (auto it = std::lower_bound(entries.begin(), entries.end(), key, before);
       it != entries.end() && !before(key, *it); ++it)
    if (it->behaviour == b) {
      it->behaviour = nullptr;
      ++holes;
      return true;
    }
  return false;
}

void BehaviourList::add(Behaviour* b) {
  if (b->listed_) return;
  b->listed_ = true;
  ++size_;
  b->listOrder_ = b->executionOrder();
  if (walking_ > 0) {
    pending_.push_back(b);
    return;
  }
  insert(b);
}

void BehaviourList::insert(Behaviour* b) {
  const Entry e{b->listOrder_, b->instanceId(), b};
  for (size_t phase = 0; phase < lists_.size(); ++phase)
    if (b->phases_ & bit(static_cast<BehaviourPhase>(phase))) lists_[phase].insert(e);
}

void BehaviourList::remove(Behaviour* b) {
  if (!b->listed_) return;
  b->listed_ = false;
  --size_;
  // A queued return must go too, or the next merge would use a behaviour that has left and may be
  // destroyed.
  std::erase_if(resumed_, [b](const Resumed& r) { return r.behaviour == b; });
  if (auto it = std::find(pending_.begin(), pending_.end(), b); it != pending_.end()) {
    pending_.erase(it);
    // Still pending means that no phase list holds it yet.
    return;
  }
  for (size_t phase = 0; phase < lists_.size(); ++phase)
    if (b->phases_ & bit(static_cast<BehaviourPhase>(phase))) lists_[phase].erase(b);
}

void BehaviourList::skip(Behaviour* b, BehaviourPhase phase) {
  if (!(b->phases_ & bit(phase))) return;
  // For FixedUpdate the bit is 4, so 0xff becomes 0xfb. The bit outlasts removal: a later add
  // leaves this phase out until resume sets it again.
  b->phases_ = static_cast<uint8_t>(b->phases_ & ~bit(phase));
  if (b->listed_) lists_[static_cast<size_t>(phase)].erase(b);  // a pending b is not there yet
}

void BehaviourList::resume(Behaviour* b, BehaviourPhase phase) {
  if (b->phases_ & bit(phase)) return;
  b->phases_ = static_cast<uint8_t>(b->phases_ | bit(phase));
  if (!b->listed_ || std::find(pending_.begin(), pending_.end(), b) != pending_.end()) return;  // added with it
  if (walking_ > 0) {
    // A skip during the walk leaves the queued return in place, so resuming again must not queue a
    // second one.
    const bool queued = std::ranges::any_of(resumed_, [&](const Resumed& r) { return r.behaviour == b && r.phase == phase; });
    if (!queued) resumed_.push_back({b, phase});
    return;
  }
  lists_[static_cast<size_t>(phase)].insert({b->listOrder_, b->instanceId(), b});
}

void BehaviourList::mergePending() {
  // A nested walk must not insert: the outer one is still indexing these vectors.
  if (walking_ > 0) return;
  for (Behaviour* b : pending_) insert(b);
  pending_.clear();
  for (const Resumed& r : resumed_)
    if (r.behaviour->phases_ & bit(r.phase))  // not skipped again meanwhile
      lists_[static_cast<size_t>(r.phase)].insert({r.behaviour->listOrder_, r.behaviour->instanceId(), r.behaviour});
  resumed_.clear();
}

void BehaviourList::compact() {
  for (List& list : lists_) {
    if (list.holes == 0) continue;
    std::erase_if(list.entries, [](const Entry& e) { return e.behaviour == nullptr; });
    list.holes = 0;
  }
}

}  // namespace kiosa
