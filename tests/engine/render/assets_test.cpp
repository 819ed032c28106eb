// Asset names from content data, meshes and textures by name, and their failures.

#include <filesystem>
#include <fstream>

#include "engine/raster/png_io.h"
#include "engine/render/asset_path.h"
#include "engine/render/mesh_library.h"
#include "engine/render/texture_library.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

struct NameCase {
  const char* name;
  bool safe;
};

class AssetNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AssetNames, OnlyRelativeNamesInsideTheRootBecomePaths) {
  EXPECT_EQ(assetNameProblem(GetParam().name).empty(), GetParam().safe) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetNames,
                         ::testing::Values(NameCase{"models/block", true}, NameCase{"a.b/c_d-1", true},
                                           NameCase{"", false}, NameCase{"/etc/passwd", false},
                                           NameCase{"../secret", false}, NameCase{"models/../../x", false},
                                           NameCase{"models/./x", false}, NameCase{"models//x", false},
                                           NameCase{"models/", false}, NameCase{"models\\x", false},
                                           NameCase{"bad\nname", false}));

/// A scratch content root, emptied for each test.
class ContentRoot : public ::testing::Test {
 protected:
  ContentRoot() {
    root = std::filesystem::path(ZUN_RENDER_FAILURE_DIR).parent_path() / "content" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "models");
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  std::filesystem::path root;
  LogCapture log;
};

TEST_F(ContentRoot, PrimitivesAreBuiltInAndMeshFilesLoadOnceFromTheRoot) {
  MeshLibrary meshes;
  meshes.setContentRoot(root.string());
  write("models/tri.json", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2]})");
  const auto cube = meshes.find("Cube");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->triangleCount(), 12u);
  EXPECT_EQ(meshes.find("Cube"), cube) << "one shared mesh per name";
  const auto tri = meshes.find("models/tri");
  ASSERT_TRUE(tri);
  EXPECT_EQ(tri->triangleCount(), 1u);
  EXPECT_FALSE(tri->normals.empty()) << "normals computed from the faces";
  std::filesystem::remove(root / "models/tri.json");
  EXPECT_EQ(meshes.find("models/tri"), tri) << "loaded once";
}

TEST_F(ContentRoot, BadNamesAndBadFilesAreReportedOnceAndGiveNothing) {
  MeshLibrary meshes;
  meshes.setContentRoot(root.string());
  write("models/broken.json", R"({"positions": [0,0,0], "indices": [0,1,2]})");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(meshes.find("../models/broken"));
    EXPECT_FALSE(meshes.find("models/broken"));
    EXPECT_FALSE(meshes.find("models/absent"));
  }
  EXPECT_EQ(log.count(LogType::Error, "\"../models/broken\" not loaded"), 1u);
  EXPECT_EQ(log.count(LogType::Error, "broken.json"), 1u);
  EXPECT_EQ(log.count(LogType::Error, "absent.json"), 1u);
}

TEST_F(ContentRoot, TexturesComeFromCodeFromPngFilesOrFromAnInstalledLoader) {
  TextureLibrary textures;
  textures.setContentRoot(root.string());
  textures.add("made", raster::Texture(2, 2, raster::Rgba8{1, 2, 3, 255}));
  const raster::Framebuffer image(3, 1);
  ASSERT_TRUE(raster::writePng((root / "models" / "skin.png").string(), image));
  ASSERT_TRUE(textures.find("made"));
  EXPECT_EQ(textures.find("made")->at(1, 1), (raster::Rgba8{1, 2, 3, 255}));
  ASSERT_TRUE(textures.find("models/skin"));
  EXPECT_EQ(textures.find("models/skin")->width(), 3);

  int loads = 0;
  textures.setLoader([&](std::string_view) {
    ++loads;
    return std::make_shared<const raster::Texture>(1, 1);
  });
  EXPECT_TRUE(textures.find("from/loader"));
  EXPECT_TRUE(textures.find("from/loader"));
  EXPECT_EQ(loads, 1);
}

TEST(Quad, FacesACameraLookingAlongZ) {
  const raster::Mesh q = makeQuad();
  EXPECT_TRUE(q.validate().empty());
  const Vec3 a = q.positions[q.indices[0]], b = q.positions[q.indices[1]], c = q.positions[q.indices[2]];
  EXPECT_LT(Vec3::cross(b - a, c - a).z, 0) << "front face towards -z";
}

}  // namespace
}  // namespace kiosa::render::test
