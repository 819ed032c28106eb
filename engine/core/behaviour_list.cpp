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
  Entry key{b->listOrder_, b->instanceId(), b};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, before);
  if (it != entries_.end() && it->behaviour == b) {
    if (walking_ > 0) {
      it->behaviour = nullptr;
      holes_ = true;
    } else {
      entries_.erase(it);
    }
  }
}

void BehaviourList::mergePending() {
  if (pending_.empty() || walking_ > 0) return;
  for (const Entry& e : pending_)
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, before), e);
  pending_.clear();
}

void BehaviourList::compact() {
  if (!holes_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
  holes_ = false;
}

}  // namespace kiosa
