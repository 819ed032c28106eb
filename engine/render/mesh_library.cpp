#include "engine/render/mesh_library.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/raster/mesh_file.h"
#include "engine/raster/primitives.h"
#include "engine/resources/resources.h"

namespace kiosa::render {

namespace {

struct Primitive {
  std::string_view name;
  raster::Mesh (*make)();
};

const Primitive kPrimitives[] = {
    {"Cube", [] { return raster::makeBox(); }},
    {"Box", [] { return raster::makeBox(); }},
    {"Sphere", [] { return raster::makeSphere(0.5f); }},
    {"Capsule", [] { return raster::makeCapsule(0.5f, 2.0f); }},
    {"Cylinder", [] { return raster::makeCylinder(0.5f, 2.0f); }},
    {"Plane", [] { return raster::makePlane(10.0f, 10.0f, 10); }},
    {"Quad", [] { return makeQuad(); }},
};

struct CoarsePrimitive {
  Primitive primitive;
  float belowPixels;
};

// About 200 triangles or fewer each, finer ones of a name first. Each is drawn while the fine
// mesh's bounding radius on screen is under `belowPixels`, where its silhouette stays within about
// 1.4 pixels of the fine one: a polygon of n sides strays from its circle by r (1 - cos(180 / n
// degrees)), and the round part's radius is the whole bounding radius for the sphere, half of it
// for the capsule and 0.45 of it for the cylinder. The rings of a cap or a sphere follow its
// profile with as many sides as the segments follow its ring.
const CoarsePrimitive kCoarsePrimitives[] = {
    {{"Sphere", [] { return raster::makeSphere(0.5f, 12, 8); }}, 40},
    {{"Sphere", [] { return raster::makeSphere(0.5f, 6, 3); }}, 10},
    {{"Capsule", [] { return raster::makeCapsule(0.5f, 2.0f, 10, 4); }}, 56},
    {{"Capsule", [] { return raster::makeCapsule(0.5f, 2.0f, 8, 2); }}, 36},
    {{"Cylinder", [] { return raster::makeCylinder(0.5f, 2.0f, 12); }}, 90},
};

const Primitive* primitiveNamed(std::string_view name) {
  for (const Primitive& p : kPrimitives)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

raster::Mesh makeQuad() {
  raster::Mesh m;
  m.positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  m.normals.assign(4, Vec3{0, 0, -1});
  m.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshLibrary::MeshLibrary(Player* player) : player_(player), coarse_(std::size(kCoarsePrimitives)) {
  loader_ = [this](std::string_view name) { return load(name); };
}

bool MeshLibrary::isPrimitive(std::string_view name) { return primitiveNamed(name) != nullptr; }

void MeshLibrary::add(std::string name, std::shared_ptr<const raster::Mesh> mesh) {
  assets_.add(std::move(name), std::move(mesh));
}

std::shared_ptr<const raster::Mesh> MeshLibrary::find(std::string_view name) { return assets_.find(name, loader_); }

CoarseLevels MeshLibrary::findCoarse(std::string_view name) {
  CoarseLevels found;
  for (size_t i = 0; i < std::size(kCoarsePrimitives) && found.count < kMaxCoarseLevels; ++i) {
    const CoarsePrimitive& coarse = kCoarsePrimitives[i];
    if (coarse.primitive.name != name) continue;
    if (!coarse_[i]) coarse_[i] = std::make_shared<const raster::Mesh>(coarse.primitive.make());
    found.levels[found.count++] = {coarse_[i], coarse.belowPixels};
  }
  return found;
}

std::shared_ptr<const raster::Mesh> MeshLibrary::load(std::string_view name) const {
  if (const Primitive* primitive = primitiveNamed(name)) return std::make_shared<const raster::Mesh>(primitive->make());
  const Handle<TextAsset> file = player_ ? player_->system<Resources>().load<TextAsset>(name) : Handle<TextAsset>{};
  if (!file) {
    Log::error("kiosa : mesh \"" + std::string(name) + "\" not found; nothing drawn");
    return nullptr;
  }
  std::optional<raster::Mesh> mesh = raster::parseMeshJson(file->text(), file->path());  // logs its own failure
  return mesh ? std::make_shared<const raster::Mesh>(std::move(*mesh)) : nullptr;
}

}  // namespace kiosa::render
