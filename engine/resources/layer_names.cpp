/*
 * Keeps layer names in an array indexed by layer, in one instance shared by the process.
 */
#include "engine/resources/layer_names.h"

namespace kiosa {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[5] = "UI";
}

bool LayerNames::set(int layer, std::string name) {
  if (layer < 0 || layer >= kCount || name.empty()) return false;
  names_[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

std::optional<int> LayerNames::layerOf(std::string_view name) const {
  // Unnamed layers hold an empty string, so an empty name must not match; of two layers with one
  // name, the lower wins.
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names_[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}

const std::string& LayerNames::nameOf(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : none;
}

LayerNames& layerNames() {
  static LayerNames names;
  return names;
}

void resetLayerNames() { layerNames() = LayerNames(); }

}  // namespace kiosa
