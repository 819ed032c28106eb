#include "engine/core/behaviour_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace kiosa {

void BehaviourList::add(Behaviour* b) {
  b->listOrder_ = b->executionOrder();
  Entry e{b->listOrder_, b->instanceId(), b};
  if (walking_ > 0) {
    pending_.push_back(e);
    return;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, before), e);
}

void BehaviourList::remove(Behaviour* b) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (it->behaviour == b) {
      pending_.erase(it);
      return;
    }
  // A removal leaves a hole that the next walk's end compacts: erasing from the middle of a long
  // list on every removal moved the whole tail each time.
  const Entry key{b->listOrder_, b->instanceId(), b};
  for (auto it = std::lower_bound(entries_.begin(), entries_.end(), key, before);
       it != entries_.end() && !before(key, *it); ++it)
    if (it->behaviour == b) {
      it->behaviour = nullptr;
      ++holes_;
      return;
    }
}

void BehaviourList::mergePending() {
  if (pending_.empty() || walking_ > 0) return;
  for (const Entry& e : pending_)
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, before), e);
  pending_.clear();
}

void BehaviourList::compact() {
  if (holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
  holes_ = 0;
}

}  // namespace kiosa
