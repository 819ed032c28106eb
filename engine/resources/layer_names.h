#pragma once
// Names of the 32 object layers, for content that names a layer ("layer": "UI"). Layer 0 is
// "Default" and layer 5 is "UI"; others are added at start-up. Process-wide, reset by
// resetLayerNames() (test fixtures).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kiosa {

class LayerNames {
 public:
  static constexpr int kCount = 32;
  LayerNames();

  /// Names a layer; false (and nothing changes) for an index outside 0..31 or an empty name.
  bool set(int layer, std::string name);
  /// The layer of that name, or nullopt.
  std::optional<int> layerOf(std::string_view name) const;
  /// The name of a layer, "" when it has none.
  const std::string& nameOf(int layer) const;

 private:
  std::array<std::string, kCount> names_;
};

LayerNames& layerNames();
void resetLayerNames();

}  // namespace kiosa
