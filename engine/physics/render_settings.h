#pragma once
// Scene-wide render settings as data for the renderer: fog, ambient light and the sky (a
// material id, or a plain colour when no material is set). One per Player.

#include <string>

#include "engine/core/math.h"

namespace kiosa {

class Player;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  explicit RenderSettings(Player&) {}

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.21f, 0.23f, 0.26f, 1};
  std::string skyboxMaterial;  // empty: the sky is skyColor
  Color skyColor{0.19f, 0.30f, 0.47f, 1};

  bool usesSkyboxMaterial() const { return !skyboxMaterial.empty(); }
  /// How much of a surface at `distance` stays visible through the fog: 1 clear, 0 fog only.
  float fogVisibility(float distance) const;
};

/// The render settings of the running Player.
RenderSettings& renderSettings();

}  // namespace kiosa
