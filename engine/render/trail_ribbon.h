#pragma once
// The mesh of a trail as the camera sees it: a ribbon through its points (and the object's
// current position while it emits), turned to face the eye, its width and colour at each point
// taken from the trail by the point's age (0 new, 1 at the end of its lifetime).

#include "engine/anim/trail_renderer.h"
#include "engine/raster/mesh.h"

namespace kiosa::render {

/// Where the ribbon faces: the eye of a perspective view, or the view direction of an orthographic one.
struct RibbonView {
  Vec3 eye;
  Vec3 forward;
  bool orthographic = false;
};

/// Rebuilds `out` (keeping its buffers) for the trail at game time `now`; false, with `out`
/// empty, when there is nothing to draw (fewer than two distinct points).
bool buildTrailRibbon(const TrailRenderer& trail, double now, const RibbonView& view, raster::Mesh& out);

}  // namespace kiosa::render
