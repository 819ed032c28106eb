#include "engine/render/render_settings.h"

#include "engine/render/light.h"

namespace kiosa::render {

namespace {
// The depth, in units of 1 / density, where each curve leaves 5% of the colour: e^-x = 0.05.
constexpr float kExponentialReach = 2.9957323f;             // ln 20
constexpr float kExponentialSquaredReach = 1.7308184f;      // sqrt(ln 20)
}  // namespace

raster::Fog RenderSettings::rasterFog() const {
  raster::Fog f;
  f.enabled = fog_;
  f.color = fogColor_;
  switch (fogMode_) {
    case FogMode::Linear:
      f.start = fogStart_;
      f.end = fogEnd_;
      break;
    case FogMode::Exponential:
    case FogMode::ExponentialSquared: {
      const float reach = fogMode_ == FogMode::Exponential ? kExponentialReach : kExponentialSquaredReach;
      f.start = 0;
      f.end = fogDensity_ > 0 ? reach / fogDensity_ : 0;
      f.enabled = fog_ && fogDensity_ > 0;
      break;
    }
  }
  return f;
}

raster::RenderSettings rasterSettings(const RenderSettings* settings, const Light* light) {
  raster::RenderSettings r;
  if (settings) {
    r.ambient = settings->ambientLight();
    r.sky = settings->skyColor();
    r.fog = settings->rasterFog();
  }
  r.light.enabled = light != nullptr;
  if (light) {
    r.light.direction = light->direction();
    r.light.color = light->color();
    r.light.intensity = light->intensity();
  }
  return r;
}

}  // namespace kiosa::render
