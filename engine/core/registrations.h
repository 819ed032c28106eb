#pragma once
// The enabled components of one kind, in the order they were enabled. Components add themselves
// on enable and remove themselves on disable; handles of destroyed ones are skipped.

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace kiosa {

template <class T>
class Registrations {
 public:
  void add(T& item) {
    const Handle<T> h(&item);
    if (std::find(items_.begin(), items_.end(), h) == items_.end()) items_.push_back(h);
  }
  void remove(T& item) {
    const Handle<T> h(&item);
    items_.erase(std::remove(items_.begin(), items_.end(), h), items_.end());
  }
  const std::vector<Handle<T>>& items() const { return items_; }
  /// Calls f(T&) for each live item, in order.
  template <class F>
  void forEach(F&& f) const {
    for (const Handle<T>& h : items_)
      if (T* item = h.get()) f(*item);
  }

 private:
  std::vector<Handle<T>> items_;
};

}  // namespace kiosa
