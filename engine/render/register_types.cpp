/*
 * Describes the render components to the registry: enums, then classes with their base and their
 * properties as getter and setter pairs. Authored values therefore pass through the same setters
 * as values set in code, with the same clamping and side effects. The quoted names are what scenes
 * and templates refer to, so changing one breaks existing data.
 */
#include "engine/render/register_types.h"

#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/rt/class_builder.h"

namespace kiosa::render {

void registerTypes(rt::Registry& r) {
  // The key marks this function as done for the registry, so a repeated call adds nothing twice.
  if (!r.firstRegistration("kiosa::render::registerTypes")) return;
  r.addEnum<Lighting>("kiosa.render.Lighting");
  r.addEnum<kiosa::FogMode>("kiosa.FogMode");
  r.addEnum<raster::BlendMode>("kiosa.raster.BlendMode");
  r.addEnum<raster::Filter>("kiosa.raster.Filter");

  // Only the mesh name is stored as a property; the scene pass resolves it through the scene's
  // mesh library.
  r.add<MeshFilter>("kiosa.render.MeshFilter")
      .base<Component>()
      .component()
      .property("mesh", &MeshFilter::meshName, &MeshFilter::setMeshName);
  r.add<MeshRenderer>("kiosa.render.MeshRenderer")
      .base<Behaviour>()
      .component()
      .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
      .property("texture", &MeshRenderer::texture, &MeshRenderer::setTexture)
      .property("lighting", &MeshRenderer::lighting, &MeshRenderer::setLighting)
      .property("blend", &MeshRenderer::blend, &MeshRenderer::setBlend)
      .property("filter", &MeshRenderer::filter, &MeshRenderer::setFilter)
      .property("doubleSided", &MeshRenderer::doubleSided, &MeshRenderer::setDoubleSided);
  // Intensity also takes part in choosing the light: mainLight() picks the highest.
  r.add<Light>("kiosa.render.Light")
      .base<Behaviour>()
      .component()
      .property("color", &Light::color, &Light::setColor)
      .property("intensity", &Light::intensity, &Light::setIntensity);
  using S = SceneRenderSettings;
  // The setters can adjust a value: a fogDensity of -0.5 is kept as 0.
  r.add<S>("kiosa.render.SceneRenderSettings")
      .base<Behaviour>()
      .component()
      .property("fog", &S::fog, &S::setFog)
      .property("fogColor", &S::fogColor, &S::setFogColor)
      .property("fogMode", &S::fogMode, &S::setFogMode)
      .property("fogDensity", &S::fogDensity, &S::setFogDensity)
      .property("fogStartDistance", &S::fogStartDistance, &S::setFogStartDistance)
      .property("fogEndDistance", &S::fogEndDistance, &S::setFogEndDistance)
      .property("ambientLight", &S::ambientLight, &S::setAmbientLight)
      .property("skyboxMaterial", &S::skyboxMaterial, &S::setSkyboxMaterial)
      .property("skyColor", &S::skyColor, &S::setSkyColor);
}

}  // namespace kiosa::render
