/*
 * Checks a mesh's arrays against each other, derives an enclosing sphere and builds smooth vertex
 * normals. The check only reports the first problem it meets, while computing normals replaces
 * what was there. Normals can be computed without checking first, because triangles with bad
 * indices are skipped.
 */
#include "engine/raster/mesh.h"

#include <algorithm>

namespace kiosa::raster {

std::string Mesh::validate() const {
  const size_t n = positions.size();
  if (!normals.empty() && normals.size() != n)
    return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " positions";
  if (!uvs.empty() && uvs.size() != n) return "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " positions";
  if (!colors.empty() && colors.size() != n)
    return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " positions";
  if (indices.size() % 3 != 0) return "indices: " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n)
      return "indices[" + std::to_string(i) + "] = " + std::to_string(indices[i]) + " is out of range (" +
             std::to_string(n) + " positions)";
  return {};
}

BoundingSphere boundingSphere(const Mesh& mesh) {
  if (mesh.positions.empty()) return {};
  Vec3 lo = mesh.positions[0], hi = lo;
  for (const Vec3& p : mesh.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The centre is the middle of the bounding box, and the radius then grows to the farthest
  // position from it.
  BoundingSphere s{(lo + hi) * 0.5f, 0};
  for (const Vec3& p : mesh.positions) s.radius = std::max(s.radius, (p - s.center).length());
  return s;
}

void Mesh::computeNormals() {
  normals.assign(positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces pull
    // the vertex sum harder and degenerate ones add nothing.
    const Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.normalized();
}

}  // namespace kiosa::raster
