#pragma once
// Meshes by name: the built-in primitives, meshes code adds, and mesh files. Primitive names
// (unit sizes, centred on the origin):
//   "Cube" (also "Box")  1 x 1 x 1
//   "Sphere"             diameter 1
//   "Capsule"            radius 0.5, height 2, along y
//   "Cylinder"           radius 0.5, height 2, along y
//   "Plane"              10 x 10 in x-z, facing +y
//   "Quad"               1 x 1 in x-y, facing -z (towards a camera looking along +z)
// Any other name is a mesh file: "<content root>/<name>.json" (see engine/raster/mesh_file.h),
// loaded on first use, or through a loader the resources layer installs. A name that cannot be
// loaded is reported once and draws nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/mesh.h"
#include "engine/render/named_assets.h"

namespace kiosa::render {

class MeshLibrary {
 public:
  using Loader = NamedAssets<raster::Mesh>::Loader;

  MeshLibrary();

  static bool isPrimitive(std::string_view name);
  void add(std::string name, std::shared_ptr<const raster::Mesh> mesh);
  /// The mesh named `name`, or null when there is none.
  std::shared_ptr<const raster::Mesh> find(std::string_view name);

  void setContentRoot(std::string root) { root_ = std::move(root); }
  const std::string& contentRoot() const { return root_; }
  /// Replaces the mesh-file loader; null restores it. Primitives do not go through it.
  void setLoader(Loader loader);
  void clear() { assets_.clear(); }

 private:
  std::shared_ptr<const raster::Mesh> load(std::string_view name) const;
  std::shared_ptr<const raster::Mesh> loadFile(std::string_view name) const;

  std::string root_;
  Loader fileLoader_;
  Loader loader_;  // primitives, then fileLoader_
  NamedAssets<raster::Mesh> assets_;
};

/// The "Quad" primitive.
raster::Mesh makeQuad();

}  // namespace kiosa::render
