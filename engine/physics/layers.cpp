/*
 * Keeps a table of 32 names in which an empty string marks a free slot. Naming, defining and mask
 * building all go through one linear search by name, and both ways of adding a name search first,
 * so no two layers share a non-empty name.
 */
#include "engine/physics/layers.h"

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace kiosa {

Layers::Layers(Player&) { reset(); }

void Layers::reset() {
  names_ = {};
  names_[kDefaultLayer] = "Default";
  names_[kIgnoreRaycastLayer] = "Ignore Raycast";
  names_[kUILayer] = "UI";
}

int Layers::nameToLayer(std::string_view name) const {
  // Free slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

// The view points into the table, so it must not be kept past a rename or reset.
std::string_view Layers::layerToName(int layer) const {
  return layer >= 0 && layer < kLayerCount ? std::string_view(names_[layer]) : std::string_view();
}

bool Layers::setName(int index, std::string name) {
  if (index < 0 || index >= kLayerCount) {
    Log::error("Layers: index " + std::to_string(index) + " for '" + name + "' is outside 0..31.");
    return false;
  }
  // An empty name finds nothing here, so it passes and frees the slot.
  int existing = nameToLayer(name);
  if (existing >= 0 && existing != index) {
    Log::error("Layers: the name '" + name + "' is already layer " + std::to_string(existing) + ".");
    return false;
  }
  names_[index] = std::move(name);
  return true;
}

int Layers::define(std::string_view name) {
  if (name.empty()) {
    Log::error("Layers: a layer needs a name.");
    return -1;
  }
  if (int existing = nameToLayer(name); existing >= 0) return existing;
  // Slots below 8 are never handed out here, even when unnamed; after a reset, new names get 8,
  // then 9.
  for (int i = kFirstUserLayer; i < kLayerCount; ++i)
    if (names_[i].empty()) {
      names_[i] = std::string(name);
      return i;
    }
  Log::error("Layers: no free layer left for '" + std::string(name) + "'.");
  return -1;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
  LayerMask m = 0;
  for (std::string_view n : names) {
    int layer = nameToLayer(n);
    if (layer < 0) {
      Log::warning("Layers: unknown layer '" + std::string(n) + "' left out of the mask.");
      continue;
    }
    // "Default" and "UI" give 1 | 32 = 33; a repeated name changes nothing.
    m |= maskOf(layer);
  }
  return m;
}

Layers& layers() { return Player::current().system<Layers>(); }

}  // namespace kiosa
