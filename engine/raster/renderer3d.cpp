#include "engine/raster/renderer3d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/raster/bands.h"
#include "engine/raster/triangle.h"

namespace kiosa::raster {

namespace {

Mat4 normalMatrix(const Mat4& model) {
  const Mat4 inverse = model.inverse();
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.at(row, col) = inverse.at(col, row);
  return r;
}

float fogFactor(const Fog& fog, float viewDepth) {
  if (!fog.enabled) return 1;
  if (fog.end <= fog.start) return viewDepth >= fog.end ? 0.0f : 1.0f;
  return clamp01((fog.end - viewDepth) / (fog.end - fog.start));
}

Color modulateRgb(Color base, Color light) { return {base.r * light.r, base.g * light.g, base.b * light.b, base.a}; }

constexpr size_t kMaxPendingTriangles = size_t(1) << 14;  // bounds the memory a batch holds (about 2 MB)

/// True when the snapped triangle's winding is certainly the one `cull` rejects: the float area
/// is beyond what snapping the vertices to the sub-pixel grid could change.
bool certainlyCulled(const Vec2* s, CullMode cull) {
  if (cull == CullMode::Off) return false;
  const float ax = s[1].x - s[0].x, ay = s[1].y - s[0].y, bx = s[2].x - s[0].x, by = s[2].y - s[0].y;
  const float area = ax * by - ay * bx;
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
  ownPool_ = std::make_unique<WorkerPool>(threads);
  pool_ = ownPool_.get();
}

void Renderer3D::setCamera(const Camera& camera) {
  const float aspect = target_.height() > 0 ? float(target_.width()) / float(target_.height()) : 1.0f;
  setCamera(camera.viewMatrix(), camera.projectionMatrix(aspect));
}

void Renderer3D::setCamera(const Mat4& view, const Mat4& projection) {
  view_ = view;
  projection_ = projection;
  viewProjection_ = projection * view;
}

void Renderer3D::clear() {
  flush();
  clearInBands(*pool_, target_, toRgba8(settings_.sky), 1.0f);
}

Color Renderer3D::lightAt(Vec3 worldNormal) const {
  const DirectionalLight& light = settings_.light;
  Color c = settings_.ambient;
  if (light.enabled) {
    const float lambert = std::max(0.0f, Vec3::dot(worldNormal, -light.direction.normalized())) * light.intensity;
    c.r += light.color.r * lambert;
    c.g += light.color.g * lambert;
    c.b += light.color.b * lambert;
  }
  return c;
}

void Renderer3D::processVertices(const Mesh& mesh, const Mat4& model, const Material& material) {
  const size_t n = mesh.positions.size();
  vertices_.resize(n);
  worldPositions_.resize(n);
  outcodes_.resize(n);
  const Mat4 toNormal = normalMatrix(model);
  const bool vertexColors = material.useVertexColors && !mesh.colors.empty();
  const bool vertexLight = material.shading == Shading::Vertex && !mesh.normals.empty();
  for (size_t i = 0; i < n; ++i) {
    const Vec3 world = model.transformPoint(mesh.positions[i]);
    worldPositions_[i] = world;
    ClipVertex& v = vertices_[i];
    v.clip = viewProjection_.transform({world.x, world.y, world.z, 1});
    outcodes_[i] = clipOutcode(v.clip);
    v.color = vertexColors ? material.color * mesh.colors[i] : material.color;
    if (vertexLight) v.color = modulateRgb(v.color, lightAt(toNormal.transformVector(mesh.normals[i]).normalized()));
    v.uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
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
  // Near-plane clipping makes at most two triangles of one.
  if (triangles_.size() + mesh.indices.size() / 3 * 2 > kMaxPendingTriangles) flush();
  if (triangles_.capacity() < kMaxPendingTriangles) triangles_.reserve(kMaxPendingTriangles);
  draws_.push_back({material, settings_.fog.color});
  processVertices(mesh, model, material);
  const bool flat = material.shading == Shading::Flat;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    ++stats_.trianglesSubmitted;
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const int o0 = outcodes_[i0], o1 = outcodes_[i1], o2 = outcodes_[i2];
    if ((o0 & o1 & o2) != 0) continue;
    ClipVertex a = vertices_[i0], b = vertices_[i1], c = vertices_[i2];
    if (flat) {
      const Vec3 faceNormal = Vec3::cross(worldPositions_[i1] - worldPositions_[i0], worldPositions_[i2] - worldPositions_[i0]).normalized();
      const Color light = lightAt(faceNormal);
      a.color = modulateRgb(a.color, light);
      b.color = modulateRgb(b.color, light);
      c.color = modulateRgb(c.color, light);
    }
    if ((o0 | o1 | o2) == 0) {
      const ClipVertex triangle[3] = {a, b, c};
      drawClipped(triangle, 3, material);
    } else {
      ++stats_.trianglesClipped;
      const ClipPolygon polygon = clipTriangle(a, b, c);
      drawClipped(polygon.vertices.data(), polygon.count, material);
    }
  }
  if (!batching_) flush();
}

void Renderer3D::endBatch() {
  batching_ = false;
  flush();
}

void Renderer3D::drawClipped(const ClipVertex* polygon, size_t count, const Material& material) {
  for (size_t i = 2; i < count; ++i) setUp(polygon[0], polygon[i - 1], polygon[i], material);
}

void Renderer3D::setUp(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Material& material) {
  const float width = static_cast<float>(target_.width()), height = static_cast<float>(target_.height());
  const ClipVertex* v[3] = {&a, &b, &c};
  Vec2 screen[3];
  float invW[3], depth[3];
  for (int i = 0; i < 3; ++i) {
    const Vec4& p = v[i]->clip;
    invW[i] = 1.0f / p.w;
    screen[i] = {(p.x * invW[i] * 0.5f + 0.5f) * width, (0.5f - p.y * invW[i] * 0.5f) * height};
    depth[i] = p.z * invW[i];
  }
  if (certainlyCulled(screen, material.cull)) {
    ++stats_.trianglesCulled;
    return;
  }
  const FixedTriangle triangle(screen[0], screen[1], screen[2]);
  const int64_t area = triangle.doubleArea();
  if (area == 0) return;
  // Clockwise on screen (positive area) is a front face.
  if ((material.cull == CullMode::Back && area < 0) || (material.cull == CullMode::Front && area > 0)) {
    ++stats_.trianglesCulled;
    return;
  }
  const PixelRect rows = triangle.pixelBounds().intersect({0, 0, target_.width(), target_.height()});
  if (rows.empty()) return;
  SetUpTriangle t{triangle, {}, {}, {}, {}, {}, uint32_t(draws_.size() - 1)};
  for (int i = 0; i < 3; ++i) {
    t.invW[i] = invW[i];
    t.depth[i] = depth[i];
    t.fog[i] = v[i]->fog;
    t.color[i] = v[i]->color;
    t.uv[i] = v[i]->uv;
  }
  const uint32_t index = uint32_t(triangles_.size());
  triangles_.push_back(t);
  const size_t bands = size_t(bandCount(target_.height()));
  if (bands_.size() < bands) bands_.resize(bands);
  for (int band = rows.y0 / kBandRows; band <= (rows.y1 - 1) / kBandRows; ++band) bands_[size_t(band)].push_back(index);
}

void Renderer3D::flush() {
  if (triangles_.empty()) {
    draws_.clear();
    return;
  }
  const int bands = bandCount(target_.height());
  bandPixels_.assign(size_t(bands), 0);
  pool_->run(bands, [this](int band) { drawBand(band); });
  for (size_t n : bandPixels_) stats_.pixelsWritten += n;
  for (std::vector<uint32_t>& band : bands_) band.clear();
  triangles_.clear();
  draws_.clear();
}

void Renderer3D::drawBand(int band) {
  const PixelRect rows = bandRect(band, target_.width(), target_.height());
  size_t written = 0;
  for (const uint32_t index : bands_[size_t(band)]) written += shade(triangles_[index], rows);
  bandPixels_[size_t(band)] = written;
}

size_t Renderer3D::shade(const SetUpTriangle& t, const PixelRect& rows) {
  const DrawState& state = draws_[t.draw];
  const Material& material = state.material;
  if (material.texture && !material.texture->empty()) return shadeSpans<true>(t, rows);
  return shadeSpans<false>(t, rows);
}

// Everything the pixel loop reads is copied to locals first: the 8-bit pixel stores may alias
// any memory, and would otherwise make the compiler reload the triangle on every pixel.
template <bool Textured>
size_t Renderer3D::shadeSpans(const SetUpTriangle& t, const PixelRect& rows) {
  const DrawState& state = draws_[t.draw];
  const Material& material = state.material;
  const Texture* const texture = material.texture;
  const Filter filter = material.filter;
  const BlendMode blend = material.blend;
  const bool opaque = blend == BlendMode::Opaque, depthTest = material.depthTest, depthWrite = material.depthWrite;
  const float fr = state.fogColor.r, fg = state.fogColor.g, fb = state.fogColor.b;
  const float d0 = t.depth[0], d1 = t.depth[1], d2 = t.depth[2];
  const float iw0 = t.invW[0], iw1 = t.invW[1], iw2 = t.invW[2];
  const float f0 = t.fog[0], f1 = t.fog[1], f2 = t.fog[2];
  const Color ca = t.color[0], cb = t.color[1], cc = t.color[2];
  const Vec2 ua = t.uv[0], ub = t.uv[1], uc = t.uv[2];
  Framebuffer& target = target_;
  size_t written = 0;
  t.fixed.forEachSpan(rows, [&](const FixedTriangle::Span& s) {
    Rgba8* const colorRow = &target.at(0, s.y);
    float* const depthRow = &target.depthAt(0, s.y);
    const double inverseArea = s.inverseArea;
    const int64_t step0 = s.step[0], step1 = s.step[1], step2 = s.step[2];
    int64_t e0 = s.e[0] - step0, e1 = s.e[1] - step1, e2 = s.e[2] - step2;
    for (int x = s.x0; x < s.x1; ++x) {
      e0 += step0;
      e1 += step1;
      e2 += step2;
      const float w0 = static_cast<float>(static_cast<double>(e0) * inverseArea);
      const float w1 = static_cast<float>(static_cast<double>(e1) * inverseArea);
      const float w2 = static_cast<float>(static_cast<double>(e2) * inverseArea);
      const float z = d0 * w0 + d1 * w1 + d2 * w2;
      if (depthTest && !(z < depthRow[x])) continue;
      // Perspective-correct weights.
      const float p0 = w0 * iw0, p1 = w1 * iw1, p2 = w2 * iw2;
      const float sum = p0 + p1 + p2;
      if (!(sum > 0)) continue;
      const float q0 = p0 / sum, q1 = p1 / sum, q2 = p2 / sum;
      Color color{ca.r * q0 + cb.r * q1 + cc.r * q2, ca.g * q0 + cb.g * q1 + cc.g * q2,
                  ca.b * q0 + cb.b * q1 + cc.b * q2, ca.a * q0 + cb.a * q1 + cc.a * q2};
      if constexpr (Textured) {
        const Color texel = toColor(texture->sample(ua.x * q0 + ub.x * q1 + uc.x * q2, ua.y * q0 + ub.y * q1 + uc.y * q2, filter));
        color = color * texel;
      }
      const float fog = f0 * q0 + f1 * q1 + f2 * q2;
      if (fog < 1) {
        color.r = fr + (color.r - fr) * fog;
        color.g = fg + (color.g - fg) * fog;
        color.b = fb + (color.b - fb) * fog;
      }
      if (opaque) colorRow[x] = toRgba8(color);
      else blendPixel(colorRow[x], toRgba8(color), blend);
      if (depthWrite) depthRow[x] = z;
      ++written;
    }
  });
  return written;
}

}  // namespace kiosa::raster
