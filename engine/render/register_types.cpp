#include "engine/render/register_types.h"

#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/rt/class_builder.h"

namespace kiosa::render {

void registerTypes(rt::Registry& r) {
  r.addEnum<Lighting>("kiosa.Lighting");
  r.addEnum<FogMode>("kiosa.FogMode");
  r.addEnum<raster::BlendMode>("kiosa.BlendMode");
  r.addEnum<raster::Filter>("kiosa.FilterMode");

  r.add<MeshFilter>("kiosa.MeshFilter")
      .base<Component>()
      .component()
      .property("mesh", &MeshFilter::meshName, &MeshFilter::setMeshName);
  r.add<MeshRenderer>("kiosa.MeshRenderer")
      .base<Behaviour>()
      .component()
      .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
      .property("texture", &MeshRenderer::texture, &MeshRenderer::setTexture)
      .property("lighting", &MeshRenderer::lighting, &MeshRenderer::setLighting)
      .property("blend", &MeshRenderer::blend, &MeshRenderer::setBlend)
      .property("filter", &MeshRenderer::filter, &MeshRenderer::setFilter)
      .property("doubleSided", &MeshRenderer::doubleSided, &MeshRenderer::setDoubleSided);
  r.add<Light>("kiosa.Light")
      .base<Behaviour>()
      .component()
      .property("color", &Light::color, &Light::setColor)
      .property("intensity", &Light::intensity, &Light::setIntensity);
  r.add<RenderSettings>("kiosa.RenderSettings")
      .base<Behaviour>()
      .component()
      .property("ambientLight", &RenderSettings::ambientLight, &RenderSettings::setAmbientLight)
      .property("skyColor", &RenderSettings::skyColor, &RenderSettings::setSkyColor)
      .property("fog", &RenderSettings::fog, &RenderSettings::setFog)
      .property("fogColor", &RenderSettings::fogColor, &RenderSettings::setFogColor)
      .property("fogMode", &RenderSettings::fogMode, &RenderSettings::setFogMode)
      .property("fogDensity", &RenderSettings::fogDensity, &RenderSettings::setFogDensity)
      .property("fogStartDistance", &RenderSettings::fogStartDistance, &RenderSettings::setFogStartDistance)
      .property("fogEndDistance", &RenderSettings::fogEndDistance, &RenderSettings::setFogEndDistance);
}

}  // namespace kiosa::render
