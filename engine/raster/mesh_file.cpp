/*
 * Turns a JSON document into a checked mesh. A file is read whole into memory and handed on as
 * text, which is parsed and then built member by member. Helpers throw a private error on bad
 * content; the parsing entry point catches it and turns it into a log line and an empty result.
 */
#include "engine/raster/mesh_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace kiosa::raster {

namespace {

using Json = nlohmann::json;

// Carries only the message; parseMeshJson adds the source name. It has no std::exception base, so
// a handler for that type would miss it.
struct MeshError {
  std::string message;
};

// Reads member `key` as numbers in groups of `width`; empty when absent and not required.
std::vector<float> readNumbers(const Json& doc, const char* key, size_t width, bool required) {
  const auto it = doc.find(key);
  if (it == doc.end()) {
    if (required) throw MeshError{std::string("\"") + key + "\" is missing"};
    return {};
  }
  if (!it->is_array()) throw MeshError{std::string("\"") + key + "\" is not an array"};
  // buildMesh reads `width` values per step, so a remainder would send it past the end: 7 numbers
  // in groups of 3 leave 1 and are refused.
  if (it->size() % width != 0)
    throw MeshError{std::string("\"") + key + "\" has " + std::to_string(it->size()) + " numbers, not a multiple of " +
                    std::to_string(width)};
  std::vector<float> values;
  values.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& v = (*it)[i];
    if (!v.is_number()) throw MeshError{std::string("\"") + key + "\"[" + std::to_string(i) + "] is not a number"};
    const float f = v.get<float>();
    // Tested after narrowing to float, since a value such as 1e39 fits a double but not a float.
    if (!std::isfinite(f)) throw MeshError{std::string("\"") + key + "\"[" + std::to_string(i) + "] is not finite"};
    values.push_back(f);
  }
  return values;
}

std::vector<uint32_t> readIndices(const Json& doc) {
  const auto it = doc.find("indices");
  if (it == doc.end()) throw MeshError{"\"indices\" is missing"};
  if (!it->is_array()) throw MeshError{"\"indices\" is not an array"};
  std::vector<uint32_t> indices;
  indices.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& v = (*it)[i];
    // Negative numbers and those written with a fraction are not of the unsigned type. The upper
    // limit keeps the cast from wrapping, as 4294967296 would become 0.
    if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX)
      throw MeshError{"\"indices\"[" + std::to_string(i) + "] is not a non-negative integer"};
    indices.push_back(static_cast<uint32_t>(v.get<uint64_t>()));
  }
  return indices;
}

Mesh buildMesh(const Json& doc) {
  if (!doc.is_object()) throw MeshError{"the document is not a JSON object"};
  Mesh mesh;
  const auto positions = readNumbers(doc, "positions", 3, true);
  for (size_t i = 0; i < positions.size(); i += 3) mesh.positions.push_back({positions[i], positions[i + 1], positions[i + 2]});
  const auto normals = readNumbers(doc, "normals", 3, false);
  for (size_t i = 0; i < normals.size(); i += 3) mesh.normals.push_back(Vec3{normals[i], normals[i + 1], normals[i + 2]}.normalized());
  const auto uvs = readNumbers(doc, "uvs", 2, false);
  for (size_t i = 0; i < uvs.size(); i += 2) mesh.uvs.push_back({uvs[i], uvs[i + 1]});
  const auto colors = readNumbers(doc, "colors", 4, false);
  for (size_t i = 0; i < colors.size(); i += 4) mesh.colors.push_back({colors[i], colors[i + 1], colors[i + 2], colors[i + 3]});
  mesh.indices = readIndices(doc);
  // Counts and index ranges can only be compared once every member has been read.
  if (std::string problem = mesh.validate(); !problem.empty()) throw MeshError{problem};
  // An empty "normals" array is treated like an absent one.
  if (mesh.normals.empty()) mesh.computeNormals();
  return mesh;
}

}  // namespace

std::optional<Mesh> parseMeshJson(std::string_view json, const std::string& sourceName) {
  // The last argument turns parser exceptions off, so bad syntax gives a discarded value rather
  // than an exception the handler below does not catch.
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded()) {
    Log::error("Mesh file \"" + sourceName + "\": not valid JSON");
    return std::nullopt;
  }
  try {
    return buildMesh(doc);
  } catch (const MeshError& e) {
    Log::error("Mesh file \"" + sourceName + "\": " + e.message);
    return std::nullopt;
  }
}

std::optional<Mesh> loadMeshFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("Mesh file \"" + path + "\": cannot be opened");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, so the view of it stays valid throughout
  // parsing.
  return parseMeshJson(text.str(), path);
}

}  // namespace kiosa::raster
