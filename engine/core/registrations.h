#pragma once
// The enabled components of one kind, in the order they were enabled. Components add themselves
// on enable and remove themselves on disable; handles of destroyed ones are skipped.
// Each member keeps its place in the list (a RegistrationSlot returned by registrationSlot()), so
// adding and removing cost the same however long the list is: a removal leaves an empty handle
// that a later removal compacts away, in order, once such holes are the majority.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/object.h"

namespace kiosa {

/// Where a member stands in the list it was added to.
class RegistrationSlot {
 private:
  template <class T>
  friend class Registrations;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  /// The list that index_ belongs to; null while in none; kShared once the member was in two
  /// lists at a time, after which lists search for it.
  const void* list_ = nullptr;
  size_t index_ = kNone;
  static inline const char kShared = 0;
};

template <class T>
class Registrations {
 public:
  Registrations() = default;
  Registrations(const Registrations&) = delete;  // members point at their list
  Registrations& operator=(const Registrations&) = delete;

  void add(T& item) {
    if (find(item) != RegistrationSlot::kNone) return;
    RegistrationSlot& slot = item.registrationSlot();
    if (slot.list_ == nullptr) {
      slot.list_ = this;
      slot.index_ = items_.size();
    } else {
      slot.list_ = &RegistrationSlot::kShared;
    }
    items_.emplace_back(&item);
  }
  void remove(T& item) {
    const size_t at = find(item);
    if (at == RegistrationSlot::kNone) return;
    if (RegistrationSlot& slot = item.registrationSlot(); slot.list_ == this) slot.list_ = nullptr;
    items_[at].reset();
    ++holes_;
    while (!items_.empty() && items_.back().id() == ObjectId{}) {
      items_.pop_back();
      --holes_;
    }
    if (holes_ * 2 > items_.size()) compact();
  }
  /// In order of enabling; a removed member may leave an empty handle.
  const std::vector<Handle<T>>& items() const { return items_; }
  /// Calls f(T&) for each live item, in order.
  template <class F>
  void forEach(F&& f) const {
    for (const Handle<T>& h : items_)
      if (T* item = h.get()) f(*item);
  }

 private:
  /// The item's index here, or kNone.
  size_t find(T& item) const {
    const RegistrationSlot& slot = item.registrationSlot();
    if (slot.list_ == nullptr) return RegistrationSlot::kNone;
    const Handle<T> h(&item);
    if (slot.list_ == this && slot.index_ < items_.size() && items_[slot.index_] == h) return slot.index_;
    const auto it = std::find(items_.begin(), items_.end(), h);
    return it == items_.end() ? RegistrationSlot::kNone : static_cast<size_t>(it - items_.begin());
  }
  void compact() {
    size_t kept = 0;
    for (const Handle<T>& h : items_) {
      T* item = h.get();
      if (!item) continue;
      if (RegistrationSlot& slot = item->registrationSlot(); slot.list_ == this) slot.index_ = kept;
      items_[kept++] = h;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  std::vector<Handle<T>> items_;
  size_t holes_ = 0;  // empty handles in items_
};

}  // namespace kiosa
