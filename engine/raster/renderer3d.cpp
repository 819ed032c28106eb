/*
 * Turns queued mesh draws into pixels in two parallel phases that flush() runs one after the
 * other. drawMesh only records a draw; flush() cuts the queue into runs, and each run transforms,
 * lights, culls, clips and snaps its triangles into its own storage, listed by band of rows. Then
 * each band walks the runs in order and shades its part of every listed triangle. During both
 * phases the tasks share the queue, draw states, camera and settings as read-only data, so
 * whatever changes the camera, the settings or the pool must flush first.
 */
#include "engine/raster/renderer3d.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/raster/bands.h"
#include "engine/raster/span_interpolation.h"
#include "engine/raster/triangle.h"

namespace kiosa::raster {

namespace {

// The transposed inverse keeps normals perpendicular to a surface under uneven scaling. With a
// scale of (2, 1, 1), the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes
// (0.5, 1, 0), still at right angles. Lengths change, so the caller normalizes the result.
Mat4 normalMatrix(const Mat4& model) {
  const Mat4 inverse = model.inverse();
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.at(row, col) = inverse.at(col, row);
  return r;
}

// The share of the surface's own colour that remains: with start 10 and end 100, a depth of 55
// gives 45 / 90 = 0.5.
float fogFactor(const Fog& fog, float viewDepth) {
  if (!fog.enabled) return 1;
  // An empty or reversed range becomes a hard edge at `end`, which also avoids dividing by zero.
  if (fog.end <= fog.start) return viewDepth >= fog.end ? 0.0f : 1.0f;
  return clamp01((fog.end - viewDepth) / (fog.end - fog.start));
}

Color modulateRgb(Color base, Color light) { return {base.r * light.r, base.g * light.g, base.b * light.b, base.a}; }

/// `fog` 1 is no fog, 0 all fog; alpha is kept.
Color applyFog(Color c, Color fogColor, float fog) {
  return {fogColor.r + (c.r - fogColor.r) * fog, fogColor.g + (c.g - fogColor.g) * fog,
          fogColor.b + (c.b - fogColor.b) * fog, c.a};
}

// Bounds the memory a batch holds: about 9 MB of set-up triangles when half are culled, twice
// that if every one were clipped in two. A frame's meshes in one batch balance the bands best.
constexpr size_t kMaxPendingTriangles = size_t(1) << 17;
// Four threads and 100 meshes give 16 runs; a run holds whole meshes, so 5 meshes give at most 5.
constexpr int kRunsPerThread = 4;  // runs of meshes set up at once, so threads finish together

/// True when the snapped triangle's winding is certainly the one `cull` rejects: the float area
/// is beyond what snapping the vertices to the sub-pixel grid could change.
bool certainlyCulled(const Vec2* s, CullMode cull) {
  if (cull == CullMode::Off) return false;
  const float ax = s[1].x - s[0].x, ay = s[1].y - s[0].y, bx = s[2].x - s[0].x, by = s[2].y - s[0].y;
  const float area = ax * by - ay * bx;
  // Moving a vertex changes the area by about the shift times the edge lengths, so the margin
  // grows with them; the 1 covers the product of two shifts. Edges (10, 0) and (0, 10) give an
  // area of 100 and a slack of 21 / 64, about 0.33. Closer cases are left to the exact test in
  // setUp.
  const float slack = (std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by) + 1.0f) * (1.0f / 64.0f);
  return cull == CullMode::Back ? area < -slack : area > slack;
}

}  // namespace

Renderer3D::Renderer3D(Framebuffer& target) : target_(target), pool_(&WorkerPool::shared()) {
  setCamera(Camera{});
}

Renderer3D::~Renderer3D() = default;

void Renderer3D::setThreadCount(int threads) {
  flush();
  // The assignment destroys a pool made by an earlier call, so pool_ must be pointed at the new
  // one before anything uses it, and references from pool() to the old one end here.
  ownPool_ = std::make_unique<WorkerPool>(threads);
  pool_ = ownPool_.get();
}

// The aspect ratio is read once, at this call; a height of zero falls back to 1 instead of
// dividing by it.
void Renderer3D::setCamera(const Camera& camera) {
  const float aspect = target_.height() > 0 ? float(target_.width()) / float(target_.height()) : 1.0f;
  setCamera(camera.viewMatrix(), camera.projectionMatrix(aspect));
}

void Renderer3D::setCamera(const Mat4& view, const Mat4& projection) {
  // Set-up reads the matrices at flush time, not when drawMesh is called, so pending meshes would
  // otherwise be placed with the new camera.
  flush();
  view_ = view;
  projection_ = projection;
  viewProjection_ = projection * view;
}

void Renderer3D::setSettings(const RenderSettings& settings) {
  flush();
  settings_ = settings;
  // Negated so that a surface facing the light has a positive dot product in lightAt; it must
  // follow every change of settings_.
  towardsLight_ = -settings_.light.direction.normalized();
}

void Renderer3D::clear() {
  // Pending draws belong to the picture before the clear; drawn later they would appear on top of
  // the fresh sky.
  flush();
  clearInBands(*pool_, target_, toRgba8(settings_.sky), 1.0f);
}

Color Renderer3D::lightAt(Vec3 worldNormal) const {
  const DirectionalLight& light = settings_.light;
  Color c = settings_.ambient;
  if (light.enabled) {
    // A surface turned away gets zero and keeps just the ambient light. The sum is not limited
    // here: ambient 0.35 plus white light at a dot product of 0.8 gives 1.15.
    const float lambert = std::max(0.0f, Vec3::dot(worldNormal, towardsLight_)) * light.intensity;
    c.r += light.color.r * lambert;
    c.g += light.color.g * lambert;
    c.b += light.color.b * lambert;
  }
  return c;
}

// Works out each vertex once, however many triangles index it. The run's arrays are resized
// without clearing, since they are reused from mesh to mesh.
void Renderer3D::processVertices(SetUpRun& run, const Mesh& mesh, const Mat4& model, const Material& material) {
  const size_t n = mesh.positions.size();
  run.vertices.resize(n);
  run.worldPositions.resize(n);
  run.outcodes.resize(n);
  run.projected.resize(n);
  const float width = static_cast<float>(target_.width()), height = static_cast<float>(target_.height());
  const Mat4 toNormal = normalMatrix(model);
  const bool vertexColors = material.useVertexColors && !mesh.colors.empty();
  const bool vertexLight = material.shading == Shading::Vertex && !mesh.normals.empty();
  for (size_t i = 0; i < n; ++i) {
    const Vec3 world = model.transformPoint(mesh.positions[i]);
    run.worldPositions[i] = world;
    ClipVertex& v = run.vertices[i];
    v.clip = viewProjection_.transform({world.x, world.y, world.z, 1});
    run.outcodes[i] = clipOutcode(v.clip);
    // A vertex outside a clip plane is not divided by its w, and its slot may hold a value from an
    // earlier mesh. setUpMesh therefore reads `projected` only for triangles whose three outcodes
    // are all 0.
    if (run.outcodes[i] == 0) run.projected[i] = project(v.clip, width, height);
    v.color = vertexColors ? material.color * mesh.colors[i] : material.color;
    if (vertexLight) v.color = modulateRgb(v.color, lightAt(toNormal.transformVector(mesh.normals[i]).normalized()));
    v.uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
    // Fog follows the view-space z, not the distance to the eye, so it is equal across a plane
    // parallel to the picture.
    v.fog = fogFactor(settings_.fog, view_.transformPoint(world).z);
  }
}

void Renderer3D::drawMesh(const Mesh& mesh, const Mat4& model, const Material& material, MeshCheck check) {
  if (check == MeshCheck::Validate) {
    if (const std::string problem = mesh.validate(); !problem.empty()) {
      Log::error("Renderer3D: mesh not drawn: " + problem);
      return;
    }
  }
  const size_t triangles = mesh.indices.size() / 3;
  // Must come before the draw is added, because flush() empties draws_ and the index stored below
  // would no longer fit. With 100000 triangles pending, a mesh of 40000 passes the limit of
  // 131072, so the pending ones are drawn first, even inside a batch. A single mesh over the limit
  // is still taken whole.
  if (pendingTriangles_ + triangles > kMaxPendingTriangles) flush();
  pendingTriangles_ += triangles;
  // Material and fog colour are copied, so the caller may reuse its Material at once; the mesh and
  // the texture are only pointed to.
  draws_.push_back({material, settings_.fog.color});
  pending_.push_back({&mesh, model, uint32_t(draws_.size() - 1)});
  if (!batching_) flush();
}

void Renderer3D::endBatch() {
  batching_ = false;
  flush();
}

void Renderer3D::setUpMesh(SetUpRun& run, const PendingMesh& pending) {
  const Mesh& mesh = *pending.mesh;
  const Material& material = draws_[pending.draw].material;
  processVertices(run, mesh, pending.model, material);
  const bool flat = material.shading == Shading::Flat;
  // One or two indices left over at the end form no triangle and are ignored.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    ++run.stats.trianglesSubmitted;
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const int o0 = run.outcodes[i0], o1 = run.outcodes[i1], o2 = run.outcodes[i2];
    // All three vertices lie outside the same plane, so nothing can be visible. Such a triangle
    // counts as submitted, but neither as culled nor as clipped.
    if ((o0 & o1 & o2) != 0) continue;
    const bool inside = (o0 | o1 | o2) == 0;
    // Culling here saves the vertex copies and the face lighting; a triangle that crosses a plane
    // can be tested only after clipping, in setUp.
    if (inside) {
      const Vec2 screen[3] = {run.projected[i0].screen, run.projected[i1].screen, run.projected[i2].screen};
      if (certainlyCulled(screen, material.cull)) {
        ++run.stats.trianglesCulled;
        continue;
      }
    }
    // Copies, because flat shading changes the colours per face while neighbouring triangles share
    // the vertices in the run.
    ClipVertex a = run.vertices[i0], b = run.vertices[i1], c = run.vertices[i2];
    if (flat) {
      const std::vector<Vec3>& world = run.worldPositions;
      // Taken from world positions, so it needs no normal matrix; the order of the indices decides
      // which side it points to.
      const Vec3 faceNormal = Vec3::cross(world[i1] - world[i0], world[i2] - world[i0]).normalized();
      const Color light = lightAt(faceNormal);
      a.color = modulateRgb(a.color, light);
      b.color = modulateRgb(b.color, light);
      c.color = modulateRgb(c.color, light);
    }
    if (inside) {
      const ClipVertex* triangle[3] = {&a, &b, &c};
      const Projected* projected[3] = {&run.projected[i0], &run.projected[i1], &run.projected[i2]};
      setUp(run, triangle, projected, pending.draw);
    } else {
      ++run.stats.trianglesClipped;
      const ClipPolygon polygon = clipTriangle(a, b, c);
      drawClipped(run, polygon.vertices.data(), polygon.count, pending.draw);
    }
  }
}

// Splits the convex polygon into a fan around its first vertex, which keeps the winding: four
// vertices give (0, 1, 2) and (0, 2, 3), and fewer than three give nothing.
void Renderer3D::drawClipped(SetUpRun& run, const ClipVertex* polygon, size_t count, uint32_t draw) {
  for (size_t i = 2; i < count; ++i) setUp(run, polygon[0], polygon[i - 1], polygon[i], draw);
}

Renderer3D::Projected Renderer3D::project(const Vec4& p, float width, float height) {
  const float invW = 1.0f / p.w;
  // Maps -1..1 to the pixel area and flips y, as rows count downwards. Clip x 1, y 1 and w 2 on
  // 800 by 600 pixels give x = 0.75 * 800 = 600 and y = 0.25 * 600 = 150. w must not be zero.
  return {{(p.x * invW * 0.5f + 0.5f) * width, (0.5f - p.y * invW * 0.5f) * height}, invW, p.z * invW};
}

void Renderer3D::setUp(SetUpRun& run, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, uint32_t draw) {
  const float width = static_cast<float>(target_.width()), height = static_cast<float>(target_.height());
  const Projected pa = project(a.clip, width, height), pb = project(b.clip, width, height), pc = project(c.clip, width, height);
  const Vec2 screen[3] = {pa.screen, pb.screen, pc.screen};
  if (certainlyCulled(screen, draws_[draw].material.cull)) {
    ++run.stats.trianglesCulled;
    return;
  }
  const ClipVertex* v[3] = {&a, &b, &c};
  const Projected* p[3] = {&pa, &pb, &pc};
  setUp(run, v, p, draw);
}

void Renderer3D::setUp(SetUpRun& run, const ClipVertex* const (&v)[3], const Projected* const (&p)[3], uint32_t draw) {
  const CullMode cull = draws_[draw].material.cull;
  const FixedTriangle triangle(p[0]->screen, p[1]->screen, p[2]->screen);
  const int64_t area = triangle.doubleArea();
  // Snapping can flatten a thin triangle to nothing; it is dropped whatever the cull mode and not
  // counted as culled.
  if (area == 0) return;
  // Clockwise on screen (positive area) is a front face.
  if ((cull == CullMode::Back && area < 0) || (cull == CullMode::Front && area > 0)) {
    ++run.stats.trianglesCulled;
    return;
  }
  // Limiting the bounds to the framebuffer also keeps the band numbers below within run.bands.
  const PixelRect rows = triangle.pixelBounds().intersect({0, 0, target_.width(), target_.height()});
  if (rows.empty()) return;
  SetUpTriangle t{triangle, {}, {}, {}, {}, {}, draw};
  for (int i = 0; i < 3; ++i) {
    t.invW[i] = p[i]->invW;
    t.depth[i] = p[i]->depth;
    t.fog[i] = v[i]->fog;
    t.color[i] = v[i]->color;
    t.uv[i] = v[i]->uv;
  }
  const uint32_t index = uint32_t(run.triangles.size());
  run.triangles.push_back(t);
  // The triangle is stored once and its index goes to every band it touches. y1 is exclusive,
  // hence the - 1: if bands had 32 rows, y0 = 30 and y1 = 66 would give bands 0 to 2.
  for (int band = rows.y0 / kBandRows; band <= (rows.y1 - 1) / kBandRows; ++band) run.bands[size_t(band)].push_back(index);
}

// Writes only to its own run, which is what lets several runs work at once without locks. Clearing
// the vectors instead of replacing them keeps their memory for the next flush.
void Renderer3D::setUpRun(SetUpRun& run, size_t firstMesh, size_t endMesh) {
  run.triangles.clear();
  run.bands.resize(size_t(bandCount(target_.height())));
  for (std::vector<uint32_t>& band : run.bands) band.clear();
  run.stats.reset();
  for (size_t m = firstMesh; m < endMesh; ++m) setUpMesh(run, pending_[m]);
}

// Cuts the queue by index count without splitting a mesh, so a large mesh can leave empty runs.
// Index counts 300, 30, 30, 30 in four runs: after the first mesh 300 * 4 = 1200 passes 390, 780
// and 1170, so runs 1 to 3 all start at mesh 1, runs 1 and 2 are empty and run 3 takes the rest.
int Renderer3D::splitIntoRuns() {
  const int runs = int(std::min(pending_.size(), size_t(kRunsPerThread * pool_->threadCount())));
  size_t total = 0;
  for (const PendingMesh& p : pending_) total += p.mesh->indices.size();
  // The extra last entry keeps this value and ends the last run.
  runStarts_.assign(size_t(runs) + 1, pending_.size());
  runStarts_[0] = 0;
  size_t done = 0;
  int run = 1;
  for (size_t m = 0; m < pending_.size() && run < runs; ++m) {
    done += pending_[m].mesh->indices.size();
    // Run `run` starts once the runs before it hold their share of the triangles.
    while (run < runs && done * size_t(runs) >= total * size_t(run)) runStarts_[size_t(run++)] = m + 1;
  }
  // Grows but never shrinks, to keep the runs' memory; entries from runCount_ on may hold
  // triangles of an earlier flush and must not be read.
  if (runs_.size() < size_t(runs)) runs_.resize(size_t(runs));
  return runs;
}

void Renderer3D::flush() {
  if (pending_.empty()) {
    draws_.clear();
    return;
  }
  runCount_ = splitIntoRuns();
  // All set-up has to be finished before any band starts, since a band reads the lists of every
  // run.
  pool_->run(runCount_, [this](int r) { setUpRun(runs_[size_t(r)], runStarts_[size_t(r)], runStarts_[size_t(r) + 1]); });
  for (int r = 0; r < runCount_; ++r) {
    const RenderStats& s = runs_[size_t(r)].stats;
    stats_.trianglesSubmitted += s.trianglesSubmitted;
    stats_.trianglesCulled += s.trianglesCulled;
    stats_.trianglesClipped += s.trianglesClipped;
  }
  const int bands = bandCount(target_.height());
  // One slot per band, so the threads count pixels without sharing a counter.
  bandPixels_.assign(size_t(bands), 0);
  pool_->run(bands, [this](int band) { drawBand(band); });
  for (size_t n : bandPixels_) stats_.pixelsWritten += n;
  pending_.clear();
  pendingTriangles_ = 0;
  // Cleared last, because both phases look up materials here by index; numbering starts again at
  // 0.
  draws_.clear();
}

void Renderer3D::drawBand(int band) {
  const PixelRect rows = bandRect(band, target_.width(), target_.height());
  size_t written = 0;
  // Runs in order, and indices in order within each, restore the submission order, on which
  // blending and ties in depth depend.
  for (int r = 0; r < runCount_; ++r) {
    const SetUpRun& run = runs_[size_t(r)];
    for (const uint32_t index : run.bands[size_t(band)]) written += shade(run.triangles[index], rows);
  }
  bandPixels_[size_t(band)] = written;
}

// Chooses the cheapest pixel loop that gives the right result: one constant colour, interpolated
// colours, or a texture or varying fog worked out along the span.
size_t Renderer3D::shade(const SetUpTriangle& t, const PixelRect& rows) {
  const DrawState& state = draws_[t.draw];
  const Material& material = state.material;
  const Color fogColor = state.fogColor;
  const bool textured = material.texture && !material.texture->empty();
  const bool fogEqual = t.fog[0] == t.fog[1] && t.fog[1] == t.fog[2];
  // A copy, since other bands may be reading the same triangle at this moment.
  Color color[3] = {t.color[0], t.color[1], t.color[2]};
  if (!textured && fogEqual && t.fog[0] < 1)  // the fog is part of the colour
    for (Color& c : color) c = applyFog(c, fogColor, t.fog[0]);
  if (!textured && fogEqual && color[0] == color[1] && color[1] == color[2])
    return shadeConstant(t, toRgba8(color[0]), rows);
  const VertexAttributes attributes(t.depth, t.invW, color, t.fog, t.uv);
  if (textured) return shadeSmooth<true, true>(t, attributes, rows);
  // Equal fog is already mixed into the colours above, so the fogged variant would apply it twice.
  if (fogEqual) return shadeSmooth<false, false>(t, attributes, rows);
  return shadeSmooth<false, true>(t, attributes, rows);
}

// Everything the pixel loops read is copied to locals first: the 8-bit pixel stores may alias
// any memory, and would otherwise make the compiler reload the triangle on every pixel.
template <class MakeShaders>
size_t Renderer3D::fillSpans(const SetUpTriangle& t, const PixelRect& rows, MakeShaders&& makeShaders) {
  const Material& material = draws_[t.draw].material;
  const BlendMode blend = material.blend;
  const bool opaque = blend == BlendMode::Opaque, depthTest = material.depthTest, depthWrite = material.depthWrite;
  const float depths[3] = {t.depth[0], t.depth[1], t.depth[2]};
  Framebuffer& target = target_;
  size_t written = 0;
  // What changes along a row is the same on every row: worked out at the first span.
  float depthStep = 0;
  std::optional<std::invoke_result_t<MakeShaders&, const WeightSteps&>> shaders;
  t.fixed.forEachSpan(rows, [&](const FixedTriangle::Span& s) {
    if (!shaders) {
      const WeightSteps steps(s);
      depthStep = steps.of(depths);
      shaders.emplace(makeShaders(steps));
    }
    Rgba8* const colorRow = &target.at(s.x0, s.y);
    float* const depthRow = &target.depthAt(s.x0, s.y);
    const SpanWeights weights(s);
    const Linear depth = weights.of(depths, depthStep);
    const int n = s.x1 - s.x0;
    int front = 0;  // a span wholly behind what is drawn sets up no shader
    if (depthTest)
      while (front < n && !(depth.at(front) < depthRow[front])) ++front;
    // Nothing in the span passes the depth test, or the span is empty.
    if (front == n) return;
    auto shader = (*shaders)(weights);
    // The loop's own copies: what the closure holds would be reloaded after every pixel store.
    const bool test = depthTest, write = depthWrite, replace = opaque;
    const BlendMode mode = blend;
    size_t count = 0;
    for (int k = front; k < n; ++k) {
      const float z = depth.at(k);
      // Equal depth fails, so of two coplanar surfaces the one drawn first stays; the negated form
      // also rejects NaN.
      if (test && !(z < depthRow[k])) continue;
      Rgba8 color;
      // A refused pixel keeps its colour and its depth and is not counted.
      if (!shader(k, color)) continue;
      if (replace) colorRow[k] = color;
      else blendPixel(colorRow[k], color, mode);
      if (write) depthRow[k] = z;
      ++count;
    }
    written += count;
  });
  return written;
}

size_t Renderer3D::shadeConstant(const SetUpTriangle& t, Rgba8 color, const PixelRect& rows) {
  return fillSpans(t, rows, [color](const WeightSteps&) {
    return [color](const SpanWeights&) {
      return [color](int, Rgba8& out) {
        out = color;
        return true;
      };
    };
  });
}

// Works in three stages to do little per pixel: steps once per triangle and band, start values
// once per span, then the colour. `v` can be captured by reference because it lives in shade()
// until fillSpans returns.
template <bool Textured, bool Fogged>
size_t Renderer3D::shadeSmooth(const SetUpTriangle& t, const VertexAttributes& v, const PixelRect& rows) {
  const DrawState& state = draws_[t.draw];
  const Texture* const texture = state.material.texture;
  const Filter filter = state.material.filter;
  const Color fogColor = state.fogColor;
  return fillSpans(t, rows, [&](const WeightSteps& steps) {
    const float invWStep = steps.of(v.invW), rStep = steps.of(v.r), gStep = steps.of(v.g), bStep = steps.of(v.b);
    const float aStep = steps.of(v.a), fogStep = Fogged ? steps.of(v.fog) : 0.0f;
    const float uStep = Textured ? steps.of(v.u) : 0.0f, vStep = Textured ? steps.of(v.v) : 0.0f;
    return [=, &v](const SpanWeights& weights) {
      const Linear invW = weights.of(v.invW, invWStep);
      const Linear r = weights.of(v.r, rStep), g = weights.of(v.g, gStep), b = weights.of(v.b, bStep);
      const Linear a = weights.of(v.a, aStep), fog = weights.of(v.fog, fogStep);
      const Linear u = weights.of(v.u, uStep), w = weights.of(v.v, vStep);
      // Pixel k's colour, its surface weights found from the interpolated 1/w.
      const auto exact = [=](int k) {
        // Undoes the division by w to get perspective right. Halfway on screen between w = 1 with
        // red 0 and w = 3 with red 1, 1/w is 0.667 and red/w is 0.167, so red is 0.25, not 0.5.
        const float q = 1.0f / invW.at(k);
        Color color{r.at(k) * q, g.at(k) * q, b.at(k) * q, a.at(k) * q};
        if constexpr (Textured) color = color * toColor(texture->sample(u.at(k) * q, w.at(k) * q, filter));
        if constexpr (Fogged) {
          const float f = fog.at(k) * q;
          if (f < 1) color = applyFog(color, fogColor, f);
        }
        return color;
      };
      // A texel each pixel, sampled where the pixel's centre is; without one, segments of exact colours.
      return [=, colors = SegmentedColors(exact, invW, weights.count)](int k, Rgba8& out) mutable {
        // Without a positive 1/w the reciprocal would be infinite, negative or NaN, so the pixel
        // is left as it was.
        if (!(invW.at(k) > 0)) return false;
        if constexpr (Textured) out = toRgba8(exact(k));
        else out = colors.at(k);
        return true;
      };
    };
  });
}

}  // namespace kiosa::raster
