#pragma once
// Named layers (32 of them) and layer masks. Layer 0 is "Default", 2 "Ignore Raycast" and 5 "UI";
// the project names the others, either at a chosen index or at the first free user index (8 on).
// The table belongs to the running Player; kiosa::layers() reaches it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kiosa {

class Player;

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;
inline constexpr int kFirstUserLayer = 8;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask maskOf(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

class Layers {
 public:
  explicit Layers(Player&);

  /// The index of a named layer, or -1.
  int nameToLayer(std::string_view name) const;
  /// The name of a layer, or "" when it has none (or the index is out of range).
  std::string_view layerToName(int layer) const;
  /// Names the layer at `index`; an out-of-range index or a name already used elsewhere is
  /// refused with an error in the log.
  bool setName(int index, std::string name);
  /// The layer with this name, named at the first free user index when it is new; -1 when all
  /// user layers are taken.
  int define(std::string_view name);
  /// The mask of the named layers; unknown names are reported in the log and add nothing.
  LayerMask mask(std::initializer_list<std::string_view> names) const;
  /// Back to the built-in names only.
  void reset();

 private:
  std::array<std::string, kLayerCount> names_;
};

/// The layer table of the running Player.
Layers& layers();

}  // namespace kiosa
