#include "engine/raster/primitives.h"

#include <algorithm>
#include <cmath>

namespace kiosa::raster {

namespace {

void addVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
}

// Two triangles over a quad seen from outside: tl, tr, br, bl (clockwise on screen).
void addQuadIndices(Mesh& mesh, uint32_t tl, uint32_t tr, uint32_t br, uint32_t bl) {
  mesh.indices.insert(mesh.indices.end(), {tl, tr, br, tl, br, bl});
}

// A grid of (columns + 1) x (rows + 1) vertices already appended from `first`, row by row; columns
// grow to the right and rows downwards as seen from outside.
void addGridIndices(Mesh& mesh, uint32_t first, int columns, int rows) {
  const uint32_t stride = static_cast<uint32_t>(columns) + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const uint32_t tl = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      addQuadIndices(mesh, tl, tl + 1, tl + stride + 1, tl + stride);
    }
}

// A face of a box: `right` and `up` as seen from outside, half extents included.
void addFace(Mesh& mesh, Vec3 centre, Vec3 right, Vec3 up, Vec3 normal) {
  const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
  addVertex(mesh, centre - right + up, normal, {0, 0});
  addVertex(mesh, centre + right + up, normal, {1, 0});
  addVertex(mesh, centre + right - up, normal, {1, 1});
  addVertex(mesh, centre - right - up, normal, {0, 1});
  addQuadIndices(mesh, first, first + 1, first + 2, first + 3);
}

// One row of a surface of revolution around y: a ring at height y with the given radius and
// normal direction (radial part scaled by `radialNormal`, vertical part `normalY`).
void addRing(Mesh& mesh, int segments, float y, float radius, float radialNormal, float normalY, float v) {
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(phi), sn = std::sin(phi);
    addVertex(mesh, {c * radius, y, sn * radius}, Vec3{c * radialNormal, normalY, sn * radialNormal}.normalized(),
              {static_cast<float>(s) / static_cast<float>(segments), v});
  }
}

void addCap(Mesh& mesh, int segments, float y, float radius, bool top) {
  const Vec3 normal = top ? Vec3::up() : -Vec3::up();
  const uint32_t centre = static_cast<uint32_t>(mesh.positions.size());
  addVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(phi), sn = std::sin(phi);
    addVertex(mesh, {c * radius, y, sn * radius}, normal, {0.5f + 0.5f * c, 0.5f - 0.5f * sn});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
    if (top) mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    else mesh.indices.insert(mesh.indices.end(), {centre, a, b});
  }
}

}  // namespace

Mesh makeBox(Vec3 size) {
  Mesh mesh;
  const Vec3 h = size * 0.5f;
  const Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  addFace(mesh, -z, x, y, {0, 0, -1});   // front (facing -z)
  addFace(mesh, z, -x, y, {0, 0, 1});    // back
  addFace(mesh, x, z, y, {1, 0, 0});     // right
  addFace(mesh, -x, -z, y, {-1, 0, 0});  // left
  addFace(mesh, y, x, z, {0, 1, 0});     // top
  addFace(mesh, -y, x, -z, {0, -1, 0});  // bottom
  return mesh;
}

Mesh makeSphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    addRing(mesh, segments, std::cos(theta) * radius, std::sin(theta) * radius, std::sin(theta), std::cos(theta),
            static_cast<float>(r) / static_cast<float>(rings));
  }
  addGridIndices(mesh, 0, segments, rings);
  return mesh;
}

Mesh makeCapsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  const float half = std::max(0.0f, height * 0.5f - radius);
  Mesh mesh;
  const int rows = 2 * capRings + 1;  // vertex rows: top cap, then bottom cap
  for (int k = 0; k <= rows; ++k) {
    const bool topHalf = k <= capRings;
    const int step = topHalf ? k : k - 1;
    const float theta = kPi * 0.5f * static_cast<float>(step) / static_cast<float>(capRings);
    const float y = std::cos(theta) * radius + (topHalf ? half : -half);
    addRing(mesh, segments, y, std::sin(theta) * radius, std::sin(theta), std::cos(theta),
            static_cast<float>(k) / static_cast<float>(rows));
  }
  addGridIndices(mesh, 0, segments, rows);
  return mesh;
}

Mesh makeCylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Mesh mesh;
  const float half = height * 0.5f;
  addRing(mesh, segments, half, radius, 1, 0, 0);
  addRing(mesh, segments, -half, radius, 1, 0, 1);
  addGridIndices(mesh, 0, segments, 1);
  addCap(mesh, segments, half, radius, true);
  addCap(mesh, segments, -half, radius, false);
  return mesh;
}

Mesh makePlane(float width, float depth, int divisions) {
  divisions = std::max(1, divisions);
  Mesh mesh;
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(divisions);
      const float v = static_cast<float>(j) / static_cast<float>(divisions);
      addVertex(mesh, {(u - 0.5f) * width, 0, (0.5f - v) * depth}, Vec3::up(), {u, v});
    }
  addGridIndices(mesh, 0, divisions, divisions);
  return mesh;
}

}  // namespace kiosa::raster
