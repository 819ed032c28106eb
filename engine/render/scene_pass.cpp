#include "engine/render/scene_pass.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace kiosa::render {

namespace {

raster::Shading shadingOf(Lighting l) {
  switch (l) {
    case Lighting::Unlit: return raster::Shading::Unlit;
    case Lighting::Flat: return raster::Shading::Flat;
    case Lighting::Vertex: break;
  }
  return raster::Shading::Vertex;
}

}  // namespace

ScenePass::ScenePass(raster::Framebuffer& target) : target_(target), renderer_(target), skyPainter_(target) {}

void ScenePass::setFrame(const raster::RenderSettings& settings, const raster::Texture* sky) {
  renderer_.setSettings(settings);
  sky_ = sky && !sky->empty() ? sky : nullptr;
}

void ScenePass::clearToSky() {
  target_.clear(renderer_.settings().sky);
  target_.clearDepth();
  if (!sky_) return;
  skyPainter_.reset();
  const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
  skyPainter_.drawImage(*sky_, {0, 0, w, h}, {0, 0, 1, 1}, {Color::white(), raster::BlendMode::Opaque});
}

void ScenePass::resetStats() {
  meshesDrawn_ = 0;
  renderer_.resetStats();
}

void ScenePass::draw(const CameraView& view, RenderScene& scene, RenderTrace* trace) {
  switch (view.clearFlags) {
    case CameraClearFlags::Skybox: clearToSky(); break;
    case CameraClearFlags::SolidColor:
      target_.clear(view.background);
      target_.clearDepth();
      break;
    case CameraClearFlags::Depth: target_.clearDepth(); break;
    case CameraClearFlags::Nothing: break;
  }
  renderer_.setCamera(view.view, view.projection);
  collect(view, scene);
  for (const Item& item : opaque_) drawItem(item, scene, trace);
  // Stable through the sequence tie-break; std::sort needs no temporary buffer.
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
  });
  for (const Item& item : blended_) drawItem(item, scene, trace);
}

void ScenePass::collect(const CameraView& view, RenderScene& scene) {
  opaque_.clear();
  blended_.clear();
  scene.members<MeshRenderer>().forEach([&](MeshRenderer& r) {
    const SceneObject& object = r.gameObject();
    if (!r.isActiveAndEnabled() || !view.seesLayer(object.layer())) return;
    MeshFilter* filter = object.getComponent<MeshFilter>();
    const raster::Mesh* mesh = filter ? filter->resolve(scene.meshes()) : nullptr;
    if (!mesh) return;
    const Mat4 model = r.transform().localToWorldMatrix();
    const float depth = view.view.transformPoint({model.at(0, 3), model.at(1, 3), model.at(2, 3)}).z;
    const Item item{&r, mesh, model, depth, static_cast<uint32_t>(opaque_.size() + blended_.size())};
    (r.blend() == raster::BlendMode::Opaque ? opaque_ : blended_).push_back(item);
  });
}

void ScenePass::drawItem(const Item& item, RenderScene& scene, RenderTrace* trace) {
  const MeshRenderer& r = *item.renderer;
  raster::Material m;
  m.color = r.color();
  m.texture = r.texture().empty() ? nullptr : scene.textures().find(r.texture());
  m.filter = r.filter();
  m.shading = shadingOf(r.lighting());
  m.cull = r.doubleSided() ? raster::CullMode::Off : raster::CullMode::Back;
  m.blend = r.blend();
  m.depthWrite = r.blend() == raster::BlendMode::Opaque;
  renderer_.drawMesh(*item.mesh, item.model, m);
  ++meshesDrawn_;
  if (trace) trace->lines.push_back("mesh " + r.gameObject().name());
}

}  // namespace kiosa::render
