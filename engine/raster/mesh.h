#pragma once
// Indexed triangle meshes. Front faces wind clockwise seen from outside (left-handed, y up):
// for a triangle (a, b, c) the outward normal points along cross(b - a, c - a).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kiosa::raster {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // empty, or one per position
  std::vector<Vec2> uvs;       // empty, or one per position; origin at the texture's top-left
  std::vector<Color> colors;   // empty, or one per position
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangleCount() const { return indices.size() / 3; }
  /// Empty when the mesh is consistent, otherwise what is wrong with it.
  std::string validate() const;
  /// Replaces the normals with area-weighted vertex normals of the faces.
  void computeNormals();
};

/// A sphere around every position of a mesh (not the smallest, but close for usual meshes).
struct BoundingSphere {
  Vec3 center;
  float radius = 0;
};
BoundingSphere boundingSphere(const Mesh& mesh);

}  // namespace kiosa::raster
