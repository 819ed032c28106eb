/*
 * Keeps layer names in drawing order, so a layer's rank is simply its index in names_.
 */
#include "engine/ui/sorting_layers.h"

#include <algorithm>

#include "engine/core/log.h"

namespace kiosa::ui {

SortingLayers::SortingLayers() { reset(); }

void SortingLayers::reset() {
  names_ = {"Default", "UI"};
  // Forgetting the reported names lets an unknown layer warn once more after a reset.
  reported_.clear();
}

void SortingLayers::add(std::string name) {
  if (!contains(name)) names_.push_back(std::move(name));
}

bool SortingLayers::contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::rank(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return static_cast<int>(it - names_.begin());
  // rank() is const, so the names already warned about live in the mutable reported_.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    Log::warning("Unknown sorting layer '" + std::string(name) + "', drawn as 'Default'.");
  }
  return 0;
}

}  // namespace kiosa::ui
