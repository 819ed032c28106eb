#pragma once
// Meshes by name: the built-in primitives, meshes code adds, and mesh files. Primitive names
// (unit sizes, centred on the origin):
//   "Cube" (also "Box")  1 x 1 x 1
//   "Sphere"             diameter 1
//   "Capsule"            radius 0.5, height 2, along y
//   "Cylinder"           radius 0.5, height 2, along y
//   "Plane"              10 x 10 in x-z, facing +y
//   "Quad"               1 x 1 in x-y, facing -z (towards a camera looking along +z)
// Any other name is the asset path of a mesh file (JSON, see engine/raster/mesh_file.h), read
// through the player's Resources on first use. A name that gives no mesh is reported once and
// draws nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/raster/mesh.h"
#include "engine/render/named_assets.h"

namespace kiosa {
class Player;
}

namespace kiosa::render {

/// A coarser version of a mesh, drawn while the fine one's bounding radius on screen is under
/// `belowPixels`.
struct CoarseMesh {
  std::shared_ptr<const raster::Mesh> mesh;
  float belowPixels = 0;
};

inline constexpr size_t kMaxCoarseLevels = 2;

/// A mesh's coarser versions, finer ones (larger `belowPixels`) first; `count` are set.
struct CoarseLevels {
  std::array<CoarseMesh, kMaxCoarseLevels> levels;
  size_t count = 0;
};

class MeshLibrary {
 public:
  /// Mesh files come through `player`'s Resources; without a player only primitives and added
  /// meshes exist.
  explicit MeshLibrary(Player* player = nullptr);

  static bool isPrimitive(std::string_view name);
  void add(std::string name, std::shared_ptr<const raster::Mesh> mesh);
  /// The mesh named `name`, or null when there is none.
  std::shared_ptr<const raster::Mesh> find(std::string_view name);
  /// Coarser versions of a round primitive ("Sphere", "Capsule", "Cylinder") for when it is
  /// small on screen; none for any other name.
  CoarseLevels findCoarse(std::string_view name);
  void clear() { assets_.clear(); }

 private:
  std::shared_ptr<const raster::Mesh> load(std::string_view name) const;

  Player* player_;
  NamedAssets<raster::Mesh>::Loader loader_;
  NamedAssets<raster::Mesh> assets_;
  std::vector<std::shared_ptr<const raster::Mesh>> coarse_;  // made on first use, one per coarse primitive
};

/// The "Quad" primitive.
raster::Mesh makeQuad();

}  // namespace kiosa::render
