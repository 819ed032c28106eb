// Meshes and textures by name through the player's content store, and their failures.

#include <filesystem>
#include <fstream>

#include "engine/core/scene_object.h"
#include "engine/raster/png_io.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "tests/engine/render/render_fixture.h"

namespace kiosa::render::test {
namespace {

/// A player whose content root is a scratch folder, emptied for each test.
class Content : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests in this fixture do not see each other's
  // files. It is emptied before a test and not after it, so the content of the last run stays on
  // disk. The root must be set before the first lookup by name.
  Content() {
    root = std::filesystem::path(ZUN_RENDER_FAILURE_DIR).parent_path() / "content" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "models");
    resources().setRoot(root);
  }
  Resources& resources() { return player.system<Resources>(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // lookup reads it. Only the root and its models folder exist; a name in another folder would
  // write nothing.
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

  // Members are built in this order and destroyed in reverse: the log records from before the
  // player exists until after it is gone, and the two libraries, which hold the player's address,
  // go before it.
  LogCapture log;
  Player player;
  std::filesystem::path root;
  MeshLibrary meshes{&player};
  TextureLibrary textures{&player};
};

TEST_F(Content, PrimitivesAreBuiltInAndMeshFilesAreReadOnce) {
  // The file has an extension but the lookup below uses "models/tri" without one. No normals are
  // given, so the library has to supply them.
  write("models/tri.json", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2]})");
  const auto cube = meshes.find("Cube");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->triangleCount(), 12u);
  EXPECT_EQ(meshes.find("Cube"), cube) << "one shared mesh per name";
  const auto tri = meshes.find("models/tri");
  ASSERT_TRUE(tri);
  EXPECT_EQ(tri->triangleCount(), 1u);
  EXPECT_FALSE(tri->normals.empty()) << "normals computed from the faces";
  EXPECT_EQ(meshes.find("models/tri"), tri);
  // Two lookups but one read: the second is answered from memory.
  EXPECT_EQ(resources().timesRead("models/tri"), 1);
}

// Round primitives draw coarser the smaller they are on screen; other meshes always draw whole.
TEST_F(Content, RoundPrimitivesDrawCoarserAsTheirScreenRadiusShrinks) {
  struct Case {
    const char* name;
    float screenRadius;
    size_t triangles;
  };
  // The radii sit on both sides of each switch. A sphere goes from 768 to 192 triangles between 60
  // and 39 pixels, and to 36 between 11 and 9; a capsule switches between 60 and 55 and again
  // between 37 and 35. The cube keeps its 12 triangles even at a radius of 1.
  const Case cases[] = {
      {"Sphere", 60, 768}, {"Sphere", 39, 192}, {"Sphere", 11, 192}, {"Sphere", 9, 36},
      {"Capsule", 60, 816}, {"Capsule", 55, 180}, {"Capsule", 37, 180}, {"Capsule", 35, 80}, {"Capsule", 1, 80},
      {"Cylinder", 95, 96}, {"Cylinder", 5, 48}, {"Cube", 1, 12},
  };
  for (const Case& c : cases) {
    SceneObject* o = SceneObject::create(c.name);
    auto* filter = o->addComponent<MeshFilter>();
    filter->setMeshName(c.name);
    const raster::Mesh* drawn = filter->drawable(meshes).forScreenRadius(c.screenRadius);
    ASSERT_TRUE(drawn) << c.name;
    EXPECT_EQ(drawn->triangleCount(), c.triangles) << c.name << " at " << c.screenRadius << " pixels";
  }
}

TEST_F(Content, NamesThatGiveNoMeshAreReportedOnce) {
  // Three numbers make one vertex, so only index 0 is valid and indices 1 and 2 point past the
  // end.
  write("models/broken.json", R"({"positions": [0,0,0], "indices": [0,1,2]})");
  // Repeating the lookups shows that a failure is remembered: each message below must still have
  // been logged just once after three rounds.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(meshes.find("../models/broken"));
    EXPECT_FALSE(meshes.find("models/broken"));
    EXPECT_FALSE(meshes.find("models/absent"));
  }
  // The opening quote in the searched text keeps "../models/broken" apart from "models/broken", so
  // each name is counted on its own.
  EXPECT_EQ(log.count(LogType::Error, "mesh \"../models/broken\" not found"), 1u);
  EXPECT_EQ(log.count(LogType::Error, "Mesh file \"models/broken\": indices"), 1u) << "the bad file, once";
  EXPECT_EQ(log.count(LogType::Error, "mesh \"models/absent\" not found"), 1u);
}

TEST_F(Content, TexturesByNameComeFromCodeOrFromContentAndReturnAfterAnUnload) {
  textures.add("made", raster::Texture(2, 2, raster::Rgba8{1, 2, 3, 255}));
  raster::Framebuffer image(3, 1);
  image.clear(raster::Rgba8{9, 8, 7, 255});
  // Written straight into the content folder, a 3x1 image whose size differs from the 2x2 texture
  // made in code, so a mix-up would show in the width.
  ASSERT_TRUE(raster::writePng((root / "models" / "skin.png").string(), image));
  ASSERT_TRUE(textures.find("made"));
  EXPECT_EQ(textures.find("made")->at(1, 1), (raster::Rgba8{1, 2, 3, 255}));
  const raster::Texture* skin = textures.find("models/skin");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->width(), 3);
  EXPECT_EQ(skin->at(2, 0), (raster::Rgba8{9, 8, 7, 255}));

  // The texture is looked up afresh after this; the pointer obtained earlier is not used again.
  resources().unloadAll();
  ASSERT_TRUE(textures.find("models/skin"));
  EXPECT_EQ(resources().timesRead("models/skin"), 2) << "read again once unloaded";

  for (int i = 0; i < 3; ++i) EXPECT_FALSE(textures.find("models/none"));
  EXPECT_EQ(log.count(LogType::Error, "texture \"models/none\" not found"), 1u);
  // A name with no file behind it never counts as a read.
  EXPECT_EQ(resources().timesRead("models/none"), 0);
}

TEST_F(Content, AnImageIsConvertedOnceUntilItIsReplaced) {
  auto first = std::make_shared<ImageData>(ImageData{1, 1, {10, 20, 30, 40}});
  const raster::Texture* t = textures.ofImage(first);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->at(0, 0), (raster::Rgba8{10, 20, 30, 40}));
  EXPECT_EQ(textures.ofImage(first), t);
  first.reset();  // a new image may now take the same address: it must not get the old texels
  auto second = std::make_shared<ImageData>(ImageData{1, 1, {50, 60, 70, 80}});
  EXPECT_EQ(textures.ofImage(second)->at(0, 0), (raster::Rgba8{50, 60, 70, 80}));
  // A 2x2 image needs 16 bytes, four for each pixel, and this one has 3, so no texture is
  // returned.
  EXPECT_FALSE(textures.ofImage(std::make_shared<ImageData>(ImageData{2, 2, {1, 2, 3}}))) << "pixels short of the size";
}

TEST(Quad, FacesACameraLookingAlongZ) {
  const raster::Mesh q = makeQuad();
  EXPECT_TRUE(q.validate().empty());
  const Vec3 a = q.positions[q.indices[0]], b = q.positions[q.indices[1]], c = q.positions[q.indices[2]];
  // A negative z means the first triangle runs clockwise for a viewer looking along +z with x to
  // the right. For example, edges (0, 1, 0) and (1, 0, 0) give a cross product of z = -1.
  EXPECT_LT(Vec3::cross(b - a, c - a).z, 0) << "front face towards -z";
}

}  // namespace
}  // namespace kiosa::render::test
