#include "engine/render/mesh_filter.h"

#include "engine/core/log.h"
#include "engine/render/mesh_library.h"

namespace kiosa::render {

void MeshFilter::setMeshName(std::string name) {
  name_ = std::move(name);
  mesh_.reset();
  coarse_ = {};
  described_ = nullptr;
  drawable_ = {};
  resolved_ = name_.empty();
}

void MeshFilter::setMesh(std::shared_ptr<const raster::Mesh> mesh) {
  name_.clear();
  mesh_ = std::move(mesh);
  coarse_ = {};
  described_ = nullptr;
  drawable_ = {};
  resolved_ = true;
}

const raster::Mesh* MeshFilter::resolve(MeshLibrary& library) {
  if (!resolved_) {
    resolved_ = true;
    mesh_ = library.find(name_);
  }
  return mesh_.get();
}

const MeshFilter::Drawable& MeshFilter::drawable(MeshLibrary& library) {
  const raster::Mesh* mesh = resolve(library);
  if (mesh == described_) return drawable_;
  described_ = mesh;
  drawable_ = {};
  if (!mesh) return drawable_;
  if (const std::string problem = mesh->validate(); !problem.empty()) {
    Log::error("Renderer3D: mesh not drawn: " + problem);
    return drawable_;
  }
  if (!name_.empty()) coarse_ = library.findCoarse(name_);
  drawable_ = {mesh, coarse_.mesh.get(), coarse_.belowPixels, raster::boundingSphere(*mesh)};
  return drawable_;
}

}  // namespace kiosa::render
