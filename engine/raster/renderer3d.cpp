#include "engine/raster/renderer3d.h"

#include "engine/core/log.h"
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

}  // namespace

Renderer3D::Renderer3D(Framebuffer& target) : target_(target) {
  setCamera(Camera{});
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
  target_.clear(settings_.sky);
  target_.clearDepth(1.0f);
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

void Renderer3D::drawMesh(const Mesh& mesh, const Mat4& model, const Material& material) {
  if (const std::string problem = mesh.validate(); !problem.empty()) {
    Log::error("Renderer3D: mesh not drawn: " + problem);
    return;
  }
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
}

void Renderer3D::drawClipped(const ClipVertex* polygon, size_t count, const Material& material) {
  for (size_t i = 2; i < count; ++i) rasterize(polygon[0], polygon[i - 1], polygon[i], material);
}

void Renderer3D::rasterize(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Material& material) {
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
  const FixedTriangle triangle(screen[0], screen[1], screen[2]);
  const int64_t area = triangle.doubleArea();
  if (area == 0) return;
  // Clockwise on screen (positive area) is a front face.
  if ((material.cull == CullMode::Back && area < 0) || (material.cull == CullMode::Front && area > 0)) {
    ++stats_.trianglesCulled;
    return;
  }
  const Texture* texture = material.texture && !material.texture->empty() ? material.texture : nullptr;
  const Color fogColor = settings_.fog.color;
  Framebuffer& fb = target_;
  size_t written = 0;
  triangle.rasterize({0, 0, fb.width(), fb.height()}, [&](int x, int y, float w0, float w1, float w2) {
    const float z = depth[0] * w0 + depth[1] * w1 + depth[2] * w2;
    float& stored = fb.depthAt(x, y);
    if (material.depthTest && !(z < stored)) return;
    // Perspective-correct weights.
    const float p0 = w0 * invW[0], p1 = w1 * invW[1], p2 = w2 * invW[2];
    const float sum = p0 + p1 + p2;
    if (!(sum > 0)) return;
    const float q0 = p0 / sum, q1 = p1 / sum, q2 = p2 / sum;
    Color color{a.color.r * q0 + b.color.r * q1 + c.color.r * q2, a.color.g * q0 + b.color.g * q1 + c.color.g * q2,
                a.color.b * q0 + b.color.b * q1 + c.color.b * q2, a.color.a * q0 + b.color.a * q1 + c.color.a * q2};
    if (texture) {
      const Color texel = toColor(texture->sample(a.uv.x * q0 + b.uv.x * q1 + c.uv.x * q2,
                                                  a.uv.y * q0 + b.uv.y * q1 + c.uv.y * q2, material.filter));
      color = color * texel;
    }
    const float fog = a.fog * q0 + b.fog * q1 + c.fog * q2;
    if (fog < 1) {
      color.r = fogColor.r + (color.r - fogColor.r) * fog;
      color.g = fogColor.g + (color.g - fogColor.g) * fog;
      color.b = fogColor.b + (color.b - fogColor.b) * fog;
    }
    blendPixel(fb.at(x, y), toRgba8(color), material.blend);
    if (material.depthWrite) stored = z;
    ++written;
  });
  stats_.pixelsWritten += written;
}

}  // namespace kiosa::raster
