#pragma once
// The physics world's list of colliders or bodies in registration order. A member knows its
// position, so leaving costs no search: it leaves a hole, and the holes are closed up (keeping
// the order) once they make half the list. Walks skip the holes. Each position may carry a
// `Data` the world keeps for its member in one dense array, moved along when the holes close.

#include <cstddef>
#include <type_traits>
#include <vector>

namespace kiosa {

/// What the list keeps on each of its members.
struct WorldListEntry {
  int slot = -1;  // position in the list, -1 when not in it
};

/// No data kept beside the members.
struct NoSlotData {};

/// `T` has a `WorldListEntry listEntry_` that this class may reach.
template <class T, class Data = NoSlotData>
class WorldList {
  static constexpr bool kHasData = !std::is_empty_v<Data>;

 public:
  void add(T& item, const Data& data = {}) {
    item.listEntry_.slot = static_cast<int>(items_.size());
    items_.push_back(&item);
    if constexpr (kHasData) data_.push_back(data);
  }

  /// Returns whether the holes were closed up, which moves members to other positions.
  bool remove(T& item) {
    const int slot = item.listEntry_.slot;
    if (slot < 0) return false;
    items_[static_cast<size_t>(slot)] = nullptr;
    item.listEntry_.slot = -1;
    if (++holes_ * 2 <= items_.size()) return false;
    compact();
    return true;
  }

  /// Members in registration order, with holes (null) where members left.
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size() - holes_; }

  /// The data of each position, parallel to items() (a hole's is stale).
  std::vector<Data>& data()
    requires kHasData
  {
    return data_;
  }
  const std::vector<Data>& data() const
    requires kHasData
  {
    return data_;
  }

 private:
  void compact() {
    size_t to = 0;
    for (size_t from = 0; from < items_.size(); ++from) {
      T* item = items_[from];
      if (!item) continue;
      item->listEntry_.slot = static_cast<int>(to);
      items_[to] = item;
      if constexpr (kHasData) data_[to] = data_[from];
      ++to;
    }
    items_.resize(to);
    if constexpr (kHasData) data_.resize(to);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::vector<Data> data_;
  size_t holes_ = 0;
};

}  // namespace kiosa
