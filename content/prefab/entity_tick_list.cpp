/*
 * Adds, removes and packs the ticked entities and keeps the id index in step with the array. A
 * removal only blanks its slot, so positions stay valid during a walk.
 */
#include "content/prefab/entity_tick_list.h"

namespace Zun {

void EntityTickList::add(int id, const EntityRef& entity) {
  if (auto it = at_.find(id); it != at_.end()) {
    Entry& old = entries_[it->second];
    old = Entry{};
    ++holes_;
    // The walk compares this count with the slots left to recognise its last entry.
    if (walking_ && it->second > cursor_) ++holesAhead_;
    at_.erase(it);
  }
  at_.emplace(id, entries_.size());
  entries_.push_back({id, entity.identity(), entity.componentHandle(), entity.object().get()});
}

bool EntityTickList::remove(int id, const EntityRef& entity) {
  auto it = at_.find(id);
  // An id listed again for another entity keeps its entry.
  if (it == at_.end() || entries_[it->second].entity != entity.identity()) return false;
  entries_[it->second] = Entry{};
  ++holes_;
  if (walking_ && it->second > cursor_) ++holesAhead_;
  at_.erase(it);
  return true;
}

void EntityTickList::clear() {
  entries_.clear();
  at_.clear();
  holes_ = 0;
  holesAhead_ = 0;
}

void EntityTickList::pack() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].entity) continue;
    if (kept != i) {
      // With A, hole, C, entry C moves from index 2 to 1.
      entries_[kept] = entries_[i];
      at_[entries_[kept].id] = kept;
    }
    ++kept;
  }
  entries_.resize(kept);
  holes_ = 0;
}

}  // namespace Zun
