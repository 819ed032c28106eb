/*
 * Resolves a mesh name and prepares the mesh for drawing, each on first need. Both setters drop
 * the earlier results, so the next drawable() call works them out again.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/log.h"
#include "engine/render/mesh_library.h"

namespace kiosa::render {

void MeshFilter::setMeshName(std::string name) {
  name_ = std::move(name);
  mesh_.reset();
  described_ = nullptr;
  drawable_ = {};
  // An empty name counts as resolved, so the library is not asked for it.
  resolved_ = name_.empty();
}

void MeshFilter::setMesh(std::shared_ptr<const raster::Mesh> mesh) {
  name_.clear();
  mesh_ = std::move(mesh);
  described_ = nullptr;
  drawable_ = {};
  resolved_ = true;
}

const raster::Mesh* MeshFilter::resolve(MeshLibrary& library) {
  if (!resolved_) {
    // Set before the lookup, so a name that gives no mesh is not looked up again each frame.
    resolved_ = true;
    mesh_ = library.find(name_);
  }
  return mesh_.get();
}

const MeshFilter::Drawable& MeshFilter::drawable(MeshLibrary& library) {
  const raster::Mesh* mesh = resolve(library);
  if (mesh == described_) return drawable_;
  // Recorded before validation, so an inconsistent mesh is logged once and later calls return the
  // empty result.
  described_ = mesh;
  drawable_ = {};
  if (!mesh) return drawable_;
  if (const std::string problem = mesh->validate(); !problem.empty()) {
    Log::error("Renderer3D: mesh not drawn: " + problem);
    return drawable_;
  }
  drawable_ = {mesh, name_.empty() ? CoarseLevels{} : library.findCoarse(name_), raster::boundingSphere(*mesh)};
  return drawable_;
}

}  // namespace kiosa::render
