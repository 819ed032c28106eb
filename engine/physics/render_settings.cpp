/*
 * Computes how much of a surface the fog leaves visible, and fetches the settings kept by the
 * current Player.
 */
#include "engine/physics/render_settings.h"

#include <cmath>

#include "engine/core/player.h"

namespace kiosa {

float RenderSettings::fogVisibility(float distance) const {
  if (!fog) return 1;
  distance = std::max(distance, 0.0f);
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // A span of zero or less would divide by zero or turn the ramp round, so the fog becomes a
      // wall at the end distance.
      if (span <= 0) return distance < fogEndDistance ? 1.0f : 0.0f;
      // With start 0 and end 300, a distance of 75 gives 225 / 300 = 0.75.
      return clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential: return clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      return clamp01(std::exp(-d * d));
    }
  }
  return 1;
}

RenderSettings& renderSettings() { return Player::current().system<RenderSettings>(); }

}  // namespace kiosa
