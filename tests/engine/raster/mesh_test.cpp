/*
 * Checks generated meshes for winding, normals and size, and the JSON mesh reader for its results
 * and error messages. Generated shapes are tested triangle by triangle against a known outward
 * direction, while the reader is given short texts, each with one fault, and must name that fault
 * in the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/raster/mesh_file.h"
#include "engine/raster/primitives.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

struct PrimitiveCase {
  const char* name;
  std::function<Mesh()> make;
};

TEST(Primitives, FrontFacesWindOutwardAndNormalsPointOut) {
  const PrimitiveCase cases[] = {
      {"box", [] { return makeBox({1, 2, 3}); }},
      {"sphere", [] { return makeSphere(0.5f, 12, 8); }},
      {"capsule", [] { return makeCapsule(0.5f, 2, 12, 4); }},
      {"cylinder", [] { return makeCylinder(0.5f, 2, 12); }},
      {"plane", [] { return makePlane(4, 4, 3); }},
  };
  for (const auto& c : cases) {
    const Mesh m = c.make();
    // Asserted first because the loop below uses the indices to address positions and normals
    // without checking them.
    ASSERT_EQ(m.validate(), "") << c.name;
    ASSERT_GT(m.triangleCount(), 0u) << c.name;
    size_t nonDegenerate = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], cc = m.positions[m.indices[t + 2]];
      // The cross product of two edges is perpendicular to the triangle, its sign follows the
      // winding, and its length is twice the area, so a tiny length marks a collapsed triangle.
      const Vec3 face = Vec3::cross(b - a, cc - a);
      if (face.length() < 1e-6f) continue;  // pole triangles of a sphere collapse
      ++nonDegenerate;
      const Vec3 centre = (a + b + cc) / 3.0f;
      // The solids are convex and centred on the origin, so a triangle's centre also points
      // outwards. The plane lies flat through the origin, where that says nothing, so up is used.
      const Vec3 outward = std::string(c.name) == "plane" ? Vec3::up() : centre;
      EXPECT_GT(Vec3::dot(face, outward), 0) << c.name << " triangle " << t / 3;
      EXPECT_GT(Vec3::dot(m.normals[m.indices[t]], face), 0) << c.name << " normal of triangle " << t / 3;
    }
    // Makes sure the skipping above has not left the test with next to nothing to check.
    EXPECT_GT(nonDegenerate, m.triangleCount() / 2) << c.name;
  }
}

TEST(Primitives, SizesAreAsAsked) {
  const Mesh box = makeBox({2, 4, 6});
  Vec3 hi{-1e9f, -1e9f, -1e9f};
  for (const Vec3& p : box.positions) hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  // The box is centred, so its largest corner is half of the size asked for.
  EXPECT_EQ(hi, (Vec3{1, 2, 3}));
  const Mesh capsule = makeCapsule(0.5f, 3, 8, 3);
  float top = -1e9f;
  for (const Vec3& p : capsule.positions) top = std::max(top, p.y);
  // The height of 3 includes the round caps; if they were added on top, this would be 2.
  EXPECT_FLOAT_EQ(top, 1.5f);
}

TEST(MeshFile, ParsesMembersAndComputesMissingNormals) {
  const auto mesh = parseMeshJson(R"({
    "positions": [0,0,0, 0,1,0, 1,0,0],
    "uvs": [0,1, 0,0, 1,1],
    "colors": [1,0,0,1, 0,1,0,1, 0,0,1,1],
    "indices": [0,1,2]
  })", "triangle.json");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->positions.size(), 3u);
  EXPECT_EQ(mesh->uvs[1], (Vec2{0, 0}));
  EXPECT_EQ(mesh->colors[2], (Color{0, 0, 1, 1}));
  ASSERT_EQ(mesh->normals.size(), 3u);
  // The edges are (0,1,0) and (1,0,0), and their cross product is (0,0,-1).
  EXPECT_EQ(mesh->normals[0], (Vec3{0, 0, -1}));  // clockwise seen from -z
}

TEST(MeshFile, BadFilesLogTheMemberAtFault) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[1,2,3]", "not a JSON object"},
      {R"({"indices": [0,1,2]})", "\"positions\" is missing"},
      {R"({"positions": [0,0,0, 1,1], "indices": []})", "not a multiple of 3"},
      {R"({"positions": [0,0,"x"], "indices": []})", "\"positions\"[2] is not a number"},
      {R"({"positions": [0,0,0], "indices": [0,0,5]})", "indices[2] = 5 is out of range"},
      {R"({"positions": [0,0,0], "indices": [0,0,-1]})", "not a non-negative integer"},
      {R"({"positions": [0,0,0], "normals": [0,1,0, 0,1,0], "indices": []})", "normals: 2 for 1 positions"},
      {R"({"positions": [0,0,0], "uvs": {"u": 1}, "indices": []})", "\"uvs\" is not an array"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message from an earlier case cannot satisfy a later one.
    testing::LogCapture log;
    EXPECT_FALSE(parseMeshJson(c.json, "bad.json")) << c.json;
    EXPECT_TRUE(log.contains(LogType::Error, "Mesh file \"bad.json\": ") && log.contains(LogType::Error, c.fragment))
        << c.json << " -> " << (log.records().empty() ? "(nothing logged)" : log.records().back().message);
  }
}

TEST(MeshFile, MissingFileLogsAnError) {
  testing::LogCapture log;
  EXPECT_FALSE(loadMeshFile("/nonexistent/mesh.json"));
  EXPECT_TRUE(log.contains(LogType::Error, "/nonexistent/mesh.json"));
}

}  // namespace
}  // namespace kiosa::raster
