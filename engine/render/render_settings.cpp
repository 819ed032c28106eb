/*
 * Carries authored settings to the player's settings, and those to the rasteriser's form. Enabling
 * a component copies all its values at once, so the one enabled last overrides earlier ones. The
 * two free functions read only the player's settings, so changes made by game code are drawn too.
 */
#include "engine/render/render_settings.h"

#include "engine/render/light.h"

namespace kiosa::render {

namespace {
// The depth, in units of 1 / density, where each curve leaves 5% of the colour: e^-x = 0.05.
constexpr float kExponentialReach = 2.9957323f;         // ln 20
constexpr float kExponentialSquaredReach = 1.7308184f;  // sqrt(ln 20)
}  // namespace

// A new field of Values must be added here as well, or enabling the component would leave the
// player's old value in place.
void SceneRenderSettings::applyTo(Target& s) const {
  s.fog = v_.fog;
  s.fogColor = v_.fogColor;
  s.fogMode = v_.fogMode;
  s.fogDensity = v_.fogDensity;
  s.fogStartDistance = v_.fogStartDistance;
  s.fogEndDistance = v_.fogEndDistance;
  s.ambientLight = v_.ambientLight;
  s.skyboxMaterial = v_.skyboxMaterial;
  s.skyColor = v_.skyColor;
}

void SceneRenderSettings::onEnable() { applyTo(renderSettings()); }

raster::Fog rasterFog(const kiosa::RenderSettings& s) {
  raster::Fog f;
  f.enabled = s.fog;
  f.color = s.fogColor;
  switch (s.fogMode) {
    case FogMode::Linear:
      f.start = s.fogStartDistance;
      f.end = s.fogEndDistance;
      break;
    case FogMode::Exponential:
    case FogMode::ExponentialSquared: {
      const float reach = s.fogMode == FogMode::Exponential ? kExponentialReach : kExponentialSquaredReach;
      f.enabled = s.fog && s.fogDensity > 0;
      f.start = 0;
      // Density 0.01 ends the ramp near 300 for Exponential and 173 for ExponentialSquared. Zero
      // would divide by zero, so it turns fog off instead.
      f.end = s.fogDensity > 0 ? reach / s.fogDensity : 0;
      break;
    }
  }
  return f;
}

raster::RenderSettings rasterSettings(const kiosa::RenderSettings& s, const Light* light) {
  raster::RenderSettings r;
  r.ambient = s.ambientLight;
  r.sky = s.skyColor;
  r.fog = rasterFog(s);
  r.light.enabled = light != nullptr;
  if (light) {
    r.light.direction = light->direction();
    r.light.color = light->color();
    r.light.intensity = light->intensity();
  }
  return r;
}

}  // namespace kiosa::render
