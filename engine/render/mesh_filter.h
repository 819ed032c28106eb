#pragma once
// The mesh of a scene object: a primitive or mesh file by name (see MeshLibrary), or a mesh that
// code made. A MeshRenderer on the same object draws it.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/raster/mesh.h"
#include "engine/render/mesh_library.h"

namespace kiosa::render {

class MeshFilter : public Component {
 public:
  /// The mesh's name: a primitive name or a mesh file's asset name; "" for a mesh set by code.
  const std::string& meshName() const { return name_; }
  void setMeshName(std::string name);
  /// Uses `mesh` (shared, not copied); the name becomes "".
  void setMesh(std::shared_ptr<const raster::Mesh> mesh);
  /// The mesh set or resolved so far (null before the first resolve of a name).
  const std::shared_ptr<const raster::Mesh>& sharedMesh() const { return mesh_; }

  /// The mesh to draw, looking the name up in `library` once; null when there is none.
  const raster::Mesh* resolve(MeshLibrary& library);

  /// What drawing needs of the mesh, worked out once per mesh: the mesh (null when there is none
  /// or it is inconsistent, which is logged once), its bounding sphere and coarser meshes for
  /// when it is small on screen.
  struct Drawable {
    const raster::Mesh* mesh = nullptr;
    CoarseLevels coarse;
    raster::BoundingSphere bounds;
    /// The mesh for a bounding radius of `pixels` on screen: the coarsest whose size it is under.
    const raster::Mesh* forScreenRadius(float pixels) const {
      const raster::Mesh* m = mesh;
      for (size_t i = 0; i < coarse.count && pixels < coarse.levels[i].belowPixels; ++i) m = coarse.levels[i].mesh.get();
      return m;
    }
  };
  const Drawable& drawable(MeshLibrary& library);

 private:
  std::string name_;
  std::shared_ptr<const raster::Mesh> mesh_;
  const raster::Mesh* described_ = nullptr;  // the mesh drawable_ describes
  Drawable drawable_;
  bool resolved_ = true;  // nothing to look up until a name is set
};

}  // namespace kiosa::render
