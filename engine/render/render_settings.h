#pragma once
// The render settings as a scene authors them. The player's render settings
// (kiosa::renderSettings(), which game code also changes) are what frames are drawn with; while
// a SceneRenderSettings is enabled on an active object, its values are written there: all of them
// when it becomes enabled, and each one as it changes. A disabled or inactive one (a template's
// prototype, say) writes nothing. Its defaults are those of kiosa::RenderSettings.
//
// How frames draw the settings: the sky colour, or the texture named by the sky material when one
// is set and found; ambient light; fog by view depth. Linear fog ramps from none at the start
// distance to full at the end. The rasteriser's fog is linear, so the exponential modes are drawn
// as the linear ramp from the camera to the depth where their curve leaves 5% of the colour
// (3.0 / density for Exponential, 1.73 / density for ExponentialSquared).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/render_settings.h"
#include "engine/raster/renderer3d.h"

namespace kiosa::render {

class Light;

class SceneRenderSettings : public Behaviour {
  struct Values {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    std::string skyboxMaterial;
    Color skyColor{0.19f, 0.30f, 0.47f, 1};
  };
  using Target = kiosa::RenderSettings;

 public:
  bool fog() const { return v_.fog; }
  void setFog(bool on) { write(&Values::fog, &Target::fog, on); }
  Color fogColor() const { return v_.fogColor; }
  void setFogColor(Color c) { write(&Values::fogColor, &Target::fogColor, c); }
  FogMode fogMode() const { return v_.fogMode; }
  void setFogMode(FogMode m) { write(&Values::fogMode, &Target::fogMode, m); }
  float fogDensity() const { return v_.fogDensity; }
  void setFogDensity(float d) { write(&Values::fogDensity, &Target::fogDensity, d < 0 ? 0 : d); }
  float fogStartDistance() const { return v_.fogStartDistance; }
  void setFogStartDistance(float d) { write(&Values::fogStartDistance, &Target::fogStartDistance, d); }
  float fogEndDistance() const { return v_.fogEndDistance; }
  void setFogEndDistance(float d) { write(&Values::fogEndDistance, &Target::fogEndDistance, d); }
  Color ambientLight() const { return v_.ambientLight; }
  void setAmbientLight(Color c) { write(&Values::ambientLight, &Target::ambientLight, c); }
  /// The sky material's name; "" for the plain sky colour.
  const std::string& skyboxMaterial() const { return v_.skyboxMaterial; }
  void setSkyboxMaterial(std::string name) { write(&Values::skyboxMaterial, &Target::skyboxMaterial, std::move(name)); }
  Color skyColor() const { return v_.skyColor; }
  void setSkyColor(Color c) { write(&Values::skyColor, &Target::skyColor, c); }

  /// Writes every value into `settings`.
  void applyTo(Target& settings) const;

 protected:
  void onEnable() override;

 private:
  /// Keeps a value and, while enabled, writes it to the player's settings.
  template <class T>
  void write(T Values::*mine, T Target::*theirs, T value) {
    v_.*mine = std::move(value);
    if (isActiveAndEnabled()) renderSettings().*theirs = v_.*mine;
  }

  Values v_;
};

/// The rasteriser's fog for `settings`.
raster::Fog rasterFog(const kiosa::RenderSettings& settings);
/// The rasteriser's settings for a frame: `settings` lit by `light`, or by ambient light alone.
raster::RenderSettings rasterSettings(const kiosa::RenderSettings& settings, const Light* light);

}  // namespace kiosa::render
