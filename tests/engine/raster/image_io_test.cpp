/*
 * Checks that PNG files keep their pixels, that golden comparison reports and illustrates
 * differences, that file failures are logged, and that the painter survives non-finite
 * coordinates. The file tests share a small sample image and a folder per test, where goldens are
 * first written by the comparison function itself and then compared against.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/raster/painter2d.h"
#include "engine/raster/png_io.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

namespace fs = std::filesystem;

class ImageFiles : public ::testing::Test {
 protected:
  // One directory per test: ctest runs the tests in parallel processes.
  fs::path dir = fs::path(ZUN_RASTER_FAILURE_DIR) / "image_io" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
  void SetUp() override {
    // Cleared before the test and not after it, so the images of the last run stay on disk for
    // inspection.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  Framebuffer sample() const {
    // Width and height differ so that swapped axes show, and alpha falls from 255 to 215 so that
    // lost alpha shows.
    Framebuffer fb(5, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) fb.at(x, y) = {uint8_t(x * 50), uint8_t(y * 100), 7, uint8_t(255 - x * 10)};
    return fb;
  }
};

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixelAndAlpha) {
  const Framebuffer fb = sample();
  const std::string path = (dir / "sample.png").string();
  ASSERT_TRUE(writePng(path, fb));
  const auto texture = Texture::loadPng(path);
  ASSERT_TRUE(texture);
  ASSERT_EQ(texture->width(), 5);
  ASSERT_EQ(texture->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(texture->at(x, y), fb.at(x, y)) << x << "," << y;
}

TEST_F(ImageFiles, UnreadableAndUnwritableFilesLogErrors) {
  testing::LogCapture log;
  EXPECT_FALSE(Texture::loadPng((dir / "missing.png").string()));
  EXPECT_TRUE(log.contains(LogType::Error, "missing.png"));
  EXPECT_FALSE(writePng((dir / "no/such/dir/x.png").string(), sample()));
  EXPECT_FALSE(writePng((dir / "empty.png").string(), Framebuffer{}));
  // Each of the three failed calls logs exactly one error.
  EXPECT_EQ(log.count(LogType::Error), 3u);
}

TEST_F(ImageFiles, GoldenMismatchWritesActualAndDiffImages) {
  Framebuffer fb = sample();
  const std::string golden = (dir / "scene.png").string();
  // With the last argument true the image is stored as the golden, which is why this matches
  // although the folder was empty.
  ASSERT_TRUE(compareWithGolden(fb, golden, dir.string(), true).matches);
  EXPECT_TRUE(compareWithGolden(fb, golden, dir.string()).matches);
  EXPECT_FALSE(fs::exists(dir / "scene.actual.png"));

  // Green goes from 100 to 101 here and alpha from 215 to 214 below; neither is forgiven, so the
  // comparison has no tolerance and includes alpha.
  fb.at(1, 1).g ^= 1;  // one bit of one pixel
  fb.at(4, 2).a ^= 1;
  const ImageComparison c = compareWithGolden(fb, golden, dir.string());
  EXPECT_FALSE(c.matches);
  EXPECT_EQ(c.differingPixels, 2u);
  EXPECT_NE(c.message.find("2 pixels differ"), std::string::npos) << c.message;
  ASSERT_TRUE(fs::exists(dir / "scene.actual.png"));
  const auto diff = Texture::loadPng((dir / "scene.diff.png").string());
  ASSERT_TRUE(diff);
  // Differing pixels are marked in opaque red, and matching ones must look different from that.
  EXPECT_EQ(diff->at(1, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_NE(diff->at(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST_F(ImageFiles, GoldenOfAnotherSizeOrMissingFails) {
  const Framebuffer fb = sample();
  const std::string golden = (dir / "sized.png").string();
  testing::LogCapture log;
  EXPECT_FALSE(compareWithGolden(fb, golden, dir.string()).matches);  // missing
  // Stores a 4x4 golden under the same name, so the next comparison meets a size mismatch instead
  // of a missing file.
  ASSERT_TRUE(compareWithGolden(Framebuffer(4, 4), golden, dir.string(), true).matches);
  const ImageComparison c = compareWithGolden(fb, golden, dir.string());
  EXPECT_FALSE(c.matches);
  EXPECT_NE(c.message.find("5x3 differs from golden 4x4"), std::string::npos) << c.message;
}

TEST(Painter2DInput, NonFiniteAndHugeRectanglesAreSafe) {
  Framebuffer fb(8, 8);
  Painter2D p(fb);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Texture t(2, 2, Rgba8{255, 255, 255, 255});
  p.fillRect({nan, 0, 4, 4}, Color::white());
  p.drawImage(t, {0, nan, 4, 4}, {0, 0, 1, 1});
  p.drawImage(t, {0, 0, inf, 4}, {0, 0, 1, 1});
  p.drawQuad(&t, {Vertex2D{{nan, nan}, {}}, Vertex2D{{inf, 0}, {}}, Vertex2D{{0, -inf}, {}}, Vertex2D{{1, 1}, {}}});
  // Popped straight away, so the final fill is not clipped by it.
  p.pushScissor({nan, nan, nan, nan});
  p.popScissor();
  p.fillRect({-1e30f, -1e30f, 2e30f, 2e30f}, Color{1, 0, 0, 1});
  // The last rectangle covers all 8 * 8 = 64 pixels with opaque red and hides whatever was drawn
  // before, so the earlier calls only have to return without harm.
  EXPECT_EQ(testing::countPixels(fb, Rgba8{255, 0, 0, 255}), 64u);
}

}  // namespace
}  // namespace kiosa::raster
