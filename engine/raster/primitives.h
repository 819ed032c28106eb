#pragma once
// Generated meshes centred on the origin, with outward normals and uvs, front faces outward.

#include "engine/raster/mesh.h"

namespace kiosa::raster {

/// A box of the given size (default a unit cube), 24 vertices, flat faces.
Mesh makeBox(Vec3 size = {1, 1, 1});
/// A UV sphere of the given radius; `segments` around, `rings` from pole to pole.
Mesh makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A capsule along y: total height (caps included) and radius.
Mesh makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
/// A capped cylinder along y.
Mesh makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// A plane in x-z facing up (+y), subdivided into `divisions` squares per side.
Mesh makePlane(float width = 10.0f, float depth = 10.0f, int divisions = 10);

}  // namespace kiosa::raster
