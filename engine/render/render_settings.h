#pragma once
// The look of a scene's 3D pass: ambient light, fog and the sky colour that cameras clear to.
// The first enabled RenderSettings of the player is in effect; without one the defaults apply.
//
// Fog by view depth: Linear ramps from none at fogStartDistance to full at fogEndDistance.
// Exponential and ExponentialSquared take fogDensity and are drawn as the linear ramp from the
// camera to the depth where that curve leaves 5% of the colour (3.0 / density, 1.73 / density):
// the rasteriser's fog is linear.

#include "engine/core/math.h"
#include "engine/raster/renderer3d.h"
#include "engine/render/scene_member.h"

namespace kiosa::render {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public SceneMember<RenderSettings> {
 public:
  Color ambientLight() const { return ambient_; }
  void setAmbientLight(Color c) { ambient_ = c; }
  Color skyColor() const { return sky_; }
  void setSkyColor(Color c) { sky_ = c; }
  bool fog() const { return fog_; }
  void setFog(bool on) { fog_ = on; }
  Color fogColor() const { return fogColor_; }
  void setFogColor(Color c) { fogColor_ = c; }
  FogMode fogMode() const { return fogMode_; }
  void setFogMode(FogMode m) { fogMode_ = m; }
  float fogDensity() const { return fogDensity_; }
  void setFogDensity(float d) { fogDensity_ = d < 0 ? 0 : d; }
  float fogStartDistance() const { return fogStart_; }
  void setFogStartDistance(float d) { fogStart_ = d; }
  float fogEndDistance() const { return fogEnd_; }
  void setFogEndDistance(float d) { fogEnd_ = d; }

  /// The rasteriser's fog for these settings.
  raster::Fog rasterFog() const;

 private:
  Color ambient_{0.35f, 0.35f, 0.35f, 1};
  Color sky_{0.45f, 0.62f, 0.85f, 1};
  bool fog_ = false;
  Color fogColor_{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode_ = FogMode::Linear;
  float fogDensity_ = 0.01f;
  float fogStart_ = 0;
  float fogEnd_ = 300;
};

/// The rasteriser's settings for a scene: `settings` (or the defaults) lit by `light` (or none).
raster::RenderSettings rasterSettings(const RenderSettings* settings, const Light* light);

}  // namespace kiosa::render
