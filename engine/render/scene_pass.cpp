/*
 * Draws a view in two stages: collecting culls renderers into an opaque and a blended list, then
 * drawing sorts and submits them. draw() does this for a camera and adds trails, while
 * drawCanvasMeshes() sends a given set of renderers through the same steps under a screen-space
 * view. beginCollect() must run first, since it empties the lists and derives the planes and pixel
 * scale that the culling reads. An owed depth clear passes between calls in depthStale_.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/raster/bands.h"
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
  // Vertex shading is also the answer for a value outside the enum.
  return raster::Shading::Vertex;
}

// The first three columns are the transformed axes, and the longest scales the bounding radius: a
// scale of (1, 3, 2) turns radius 0.5 into 1.5.
float maxAxisScale(const Mat4& m) {
  float s = 0;
  for (int col = 0; col < 3; ++col)
    s = std::max(s, Vec3{m.at(0, col), m.at(1, col), m.at(2, col)}.length());
  return s;
}

}  // namespace

ScenePass::ScenePass(raster::Framebuffer& target) : target_(target), renderer_(target), skyPainter_(target) {}

// The settings are kept here as well as in the renderer, because drawCanvasMeshes() swaps the
// renderer's copy and needs the original to restore. The sky texture is borrowed and must outlive
// the frame; an empty one counts as none.
void ScenePass::setFrame(const raster::RenderSettings& settings, const raster::Texture* sky) {
  settings_ = settings;
  renderer_.setSettings(settings);
  sky_ = sky && !sky->empty() ? sky : nullptr;
}

void ScenePass::clearToSky() {
  depthStale_ = true;
  if (!sky_) {
    raster::clearInBands(renderer_.pool(), target_, raster::toRgba8(renderer_.settings().sky), std::nullopt);
    return;
  }
  skyPainter_.reset();
  const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
  skyPainter_.drawImage(*sky_, {0, 0, w, h}, {0, 0, 1, 1}, {Color::white(), raster::BlendMode::Opaque});
}

void ScenePass::setThreadCount(int threads) { renderer_.setThreadCount(threads); }

void ScenePass::resetStats() {
  meshesDrawn_ = 0;
  renderer_.resetStats();
}

void ScenePass::draw(const CameraView& view, RenderScene& scene, RenderTrace* trace, bool skyFresh) {
  switch (view.clearFlags) {
    case CameraClearFlags::Skybox:
      // When the clear is skipped, depthStale_ is still set from the earlier clearToSky(), so the
      // depth clear is not lost.
      if (!skyFresh) clearToSky();
      break;
    case CameraClearFlags::SolidColor:
      raster::clearInBands(renderer_.pool(), target_, raster::toRgba8(view.background), std::nullopt);
      depthStale_ = true;
      break;
    case CameraClearFlags::Depth: depthStale_ = true; break;
    case CameraClearFlags::Nothing: break;
  }
  renderer_.setCamera(view.view, view.projection);
  collect(view, scene);
  // Trails are considered after the meshes, so at equal depth a trail draws after a blended mesh.
  if (TrailSet* trails = scene.player().findSystem<TrailSet>()) {
    const double now = scene.player().time().time;
    trails->trails().forEach([&](TrailRenderer& t) { considerTrail(t, view, now); });
  }
  drawCollected(scene, trace);
}

void ScenePass::drawCanvasMeshes(std::span<const MeshRenderer* const> renderers, RenderScene& scene, RenderTrace* trace) {
  if (renderers.empty()) return;
  depthStale_ = true;
  // Canvas world units are screen pixels: an orthographic view of the screen, from in front of it.
  constexpr float kDepthRange = 10000;
  const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
  // Half the height as the view's half size makes one unit one pixel: at 1280 by 720 the view is
  // centred on (640, 360). Starting 10000 units in front, it shows z from -10000 to 10000, smaller
  // z nearer.
  const CameraView view =
      CameraView::orthographic({w / 2, h / 2, -kDepthRange}, Quat::identity(), h / 2, w / h, 0, 2 * kDepthRange);
  raster::RenderSettings unfogged = settings_;
  unfogged.fog.enabled = false;
  renderer_.setSettings(unfogged);
  renderer_.setCamera(view.view, view.projection);
  beginCollect(view);
  for (const MeshRenderer* r : renderers) consider(*r, view, scene);
  drawCollected(scene, trace);
  // Puts the fog back for camera views drawn after this canvas.
  renderer_.setSettings(settings_);
}

void ScenePass::drawCollected(RenderScene& scene, RenderTrace* trace) {
  // Stable through the sequence tie-break; std::sort needs no temporary buffer.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    // Depths 5, 2, 5 collected in that order draw here as second, first, third; the blended list
    // would give first, third, second.
    return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
  });
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
  });
  // Leaving before the clear keeps depthStale_ set, so the debt passes to the next view that has
  // something to draw.
  if (opaque_.empty() && blended_.empty()) return;
  if (depthStale_) {
    raster::clearInBands(renderer_.pool(), target_, std::nullopt, 1.0f);
    depthStale_ = false;
  }
  renderer_.beginBatch();
  for (const Item& item : opaque_) drawItem(item, scene, trace);
  for (const Item& item : blended_) drawItem(item, scene, trace);
  renderer_.endBatch();
}

// The search relies on the address order. In an unsorted list a hosted renderer could be missed
// and drawn by the cameras as well as by its canvas.
bool ScenePass::isCanvasHosted(const MeshRenderer& r) const {
  return canvasHosted_ && std::binary_search(canvasHosted_->begin(), canvasHosted_->end(), &r);
}

bool ScenePass::outsideView(const Vec3& c, float radius) const {
  for (int i = 0; i < 6; ++i) {
    const Vec4& p = frustum_[i];
    // The planes are not normalised, so the radius is scaled by the normal's length instead. For
    // plane (2, 0, 0, 2) and a centre at x = -4, the sum is -6: radius 1 gives -6 < -2 and is
    // outside, radius 3 gives -6 < -6 and is kept. A sphere beyond a corner may pass all six
    // tests, which costs time but loses nothing.
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * frustumNormalLengths_[i]) return true;
  }
  return false;
}

void ScenePass::collect(const CameraView& view, RenderScene& scene) {
  beginCollect(view);
  scene.members<MeshRenderer>().forEach([&](MeshRenderer& r) {
    if (!isCanvasHosted(r)) consider(r, view, scene);
  });
}

void ScenePass::beginCollect(const CameraView& view) {
  opaque_.clear();
  blended_.clear();
  ribbonsUsed_ = 0;
  // The inverse view takes the camera's origin and +z axis to world space, giving trail ribbons
  // the eye position and forward direction.
  const Mat4 toWorld = view.view.inverse();
  ribbonView_ = {toWorld.transformPoint({0, 0, 0}), toWorld.transformVector({0, 0, 1}).normalized(),
                 view.projection.at(3, 3) != 0};
  // Rows of the combined matrix give planes in world space, so world-space centres are tested
  // without transforming them. For example, x + w >= 0 in clip space is the sum of rows 3 and 0
  // dotted with the point.
  const Mat4 viewProjection = view.projection * view.view;
  auto row = [&](int i) { return Vec4{viewProjection.at(i, 0), viewProjection.at(i, 1), viewProjection.at(i, 2), viewProjection.at(i, 3)}; };
  auto plus = [](Vec4 a, Vec4 b, float sign) { return Vec4{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  frustum_[0] = plus(r3, r0, 1);   // left: x >= -w
  frustum_[1] = plus(r3, r0, -1);  // right
  frustum_[2] = plus(r3, r1, 1);   // bottom
  frustum_[3] = plus(r3, r1, -1);  // top
  frustum_[4] = r2;                // near: depth 0
  frustum_[5] = plus(r3, r2, -1);  // far
  for (int i = 0; i < 6; ++i) frustumNormalLengths_[i] = Vec3{frustum_[i].x, frustum_[i].y, frustum_[i].z}.length();
  // A perspective projection has 0 here, as its w comes from depth alone; an orthographic one has
  // a constant w.
  orthographic_ = view.projection.at(3, 3) != 0;
  // With a projection scale of 2 and a height of 1000 this is 1000 pixels, so a radius of 0.5 at
  // depth 10 covers 50.
  pixelsPerUnit_ = std::fabs(view.projection.at(1, 1)) * 0.5f * static_cast<float>(target_.height());
}

void ScenePass::consider(const MeshRenderer& r, const CameraView& view, RenderScene& scene) {
  const SceneObject& object = r.gameObject();
  if (!r.isActiveAndEnabled() || !view.seesLayer(object.layer())) return;
  MeshFilter* filter = object.getComponent<MeshFilter>();
  if (!filter) return;
  const MeshFilter::Drawable& drawable = filter->drawable(scene.meshes());
  const raster::Mesh* mesh = drawable.mesh;
  if (!mesh) return;
  const Mat4 model = r.transform().localToWorldMatrix();
  const Vec3 center = model.transformPoint(drawable.bounds.center);
  const float radius = drawable.bounds.radius * maxAxisScale(model);
  if (outsideView(center, radius)) return;
  // In perspective, a centre level with or behind the camera has no usable screen size, so the
  // full mesh stays.
  if (drawable.coarse.count > 0) {
    const float depthOfCenter = view.view.transformPoint(center).z;
    if (orthographic_) mesh = drawable.forScreenRadius(radius * pixelsPerUnit_);
    else if (depthOfCenter > 0) mesh = drawable.forScreenRadius(radius * pixelsPerUnit_ / depthOfCenter);
  }
  const float depth = view.view.transformPoint({model.at(0, 3), model.at(1, 3), model.at(2, 3)}).z;
  // Counting both lists gives each item of a view its own rising sequence number, whichever list
  // it joins.
  const Item item{&r, nullptr, mesh, model, depth, static_cast<uint32_t>(opaque_.size() + blended_.size())};
  (r.blend() == raster::BlendMode::Opaque ? opaque_ : blended_).push_back(item);
}

void ScenePass::considerTrail(const TrailRenderer& trail, const CameraView& view, double now) {
  if (!trail.isActiveAndEnabled() || !view.seesLayer(trail.gameObject().layer())) return;
  // Items point at these meshes, and the unique_ptr keeps their addresses fixed while the vector
  // grows.
  if (ribbonsUsed_ == ribbons_.size()) ribbons_.push_back(std::make_unique<raster::Mesh>());
  raster::Mesh& ribbon = *ribbons_[ribbonsUsed_];
  if (!buildTrailRibbon(trail, now, ribbonView_, ribbon)) return;
  const raster::BoundingSphere bounds = raster::boundingSphere(ribbon);
  if (outsideView(bounds.center, bounds.radius)) return;
  // A slot is taken only once its ribbon is kept, so one that is not built or is culled leaves its
  // mesh for the next trail.
  ++ribbonsUsed_;
  const float depth = view.view.transformPoint(trail.transform().position()).z;
  // The ribbon's points are already in world space, as the untransformed bounds test above shows,
  // so no object matrix is passed on.
  blended_.push_back({nullptr, &trail, &ribbon, Mat4{}, depth,
                      static_cast<uint32_t>(opaque_.size() + blended_.size())});
}

void ScenePass::drawItem(const Item& item, RenderScene& scene, RenderTrace* trace) {
  if (item.trail) {
    raster::Material m;
    m.shading = raster::Shading::Unlit;
    // A ribbon is a thin strip that may turn either side to the camera, so neither side is culled.
    m.cull = raster::CullMode::Off;
    m.blend = raster::BlendMode::Alpha;
    m.depthWrite = false;
    renderer_.drawMesh(*item.mesh, item.model, m, raster::MeshCheck::Trusted);
    ++meshesDrawn_;
    if (trace) trace->lines.push_back("trail " + item.trail->gameObject().name());
    return;
  }
  const MeshRenderer& r = *item.renderer;
  raster::Material m;
  m.color = r.color();
  m.texture = r.texture().empty() ? nullptr : scene.textures().find(r.texture());
  m.filter = r.filter();
  m.shading = shadingOf(r.lighting());
  m.cull = r.doubleSided() ? raster::CullMode::Off : raster::CullMode::Back;
  m.blend = r.blend();
  // If blended surfaces wrote depth, one could cut away parts of another drawn later, since the
  // order is by object origin and not by pixel.
  m.depthWrite = r.blend() == raster::BlendMode::Opaque;
  renderer_.drawMesh(*item.mesh, item.model, m, raster::MeshCheck::Trusted);
  ++meshesDrawn_;
  if (trace) trace->lines.push_back("mesh " + r.gameObject().name());
}

}  // namespace kiosa::render
