#include "engine/render/mesh_filter.h"

#include "engine/render/mesh_library.h"

namespace kiosa::render {

void MeshFilter::setMeshName(std::string name) {
  name_ = std::move(name);
  mesh_.reset();
  resolved_ = name_.empty();
}

void MeshFilter::setMesh(std::shared_ptr<const raster::Mesh> mesh) {
  name_.clear();
  mesh_ = std::move(mesh);
  resolved_ = true;
}

const raster::Mesh* MeshFilter::resolve(MeshLibrary& library) {
  if (!resolved_) {
    resolved_ = true;
    mesh_ = library.find(name_);
  }
  return mesh_.get();
}

}  // namespace kiosa::render
