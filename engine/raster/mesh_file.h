#pragma once
// Our mesh file: one JSON object with flat number arrays.
//
//   {
//     "positions": [x, y, z, ...],     required; 3 numbers per vertex
//     "indices":   [a, b, c, ...],     required; 3 per triangle, 0-based, front faces clockwise
//                                      seen from outside (outward normal along cross(b-a, c-a))
//     "normals":   [x, y, z, ...],     optional; 3 per vertex; computed from the faces if absent
//     "uvs":       [u, v, ...],        optional; 2 per vertex; origin at the texture's top-left
//     "colors":    [r, g, b, a, ...]   optional; 4 per vertex, components in [0, 1]
//   }
//
// Units are metres in a left-handed, y-up space. Other members are ignored. A bad file logs an
// Error naming the file and the member at fault, and loads nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/raster/mesh.h"

namespace kiosa::raster {

std::optional<Mesh> parseMeshJson(std::string_view json, const std::string& sourceName);
std::optional<Mesh> loadMeshFile(const std::string& path);

}  // namespace kiosa::raster
