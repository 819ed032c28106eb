#pragma once
// The physics world's list of colliders or bodies in registration order. A member knows its
// position, so leaving costs no search: it leaves a hole, and the holes are closed up (keeping
// the order) once they make half the list. Walks skip the holes.

#include <cstddef>
#include <vector>

namespace kiosa {

/// What the list keeps on each of its members.
struct WorldListEntry {
  int slot = -1;  // position in the list, -1 when not in it
};

/// `T` has a `WorldListEntry listEntry_` that this class may reach.
template <class T>
class WorldList {
 public:
  void add(T& item) {
    item.listEntry_.slot = static_cast<int>(items_.size());
    items_.push_back(&item);
  }

  void remove(T& item) {
    const int slot = item.listEntry_.slot;
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    item.listEntry_.slot = -1;
    if (++holes_ * 2 > items_.size()) compact();
  }

  /// Members in registration order, with holes (null) where members left.
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size() - holes_; }

 private:
  void compact() {
    size_t to = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->listEntry_.slot = static_cast<int>(to);
      items_[to++] = item;
    }
    items_.resize(to);
    holes_ = 0;
  }

  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace kiosa
