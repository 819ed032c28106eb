/*
 * Checks a rendered framebuffer against a stored PNG, or rewrites that PNG in update mode. The
 * comparison goes from readability to size to pixels and stops at the first failure, when the
 * helper saves images for inspection and its text is added to the message. Callers should test
 * matches: differingPixels stays 0 when the golden is unreadable or has another size.
 */
#include "engine/raster/image_compare.h"

#include <filesystem>

#include "engine/raster/png_io.h"

namespace kiosa::raster {

namespace {

// Names its output after the golden's stem, so menu.png gives menu.actual.png and menu.diff.png. A
// non-null golden must have the same dimensions as actual, since one index runs over both; callers
// pass null otherwise and get no diff image.
std::string writeFailureImages(const Framebuffer& actual, const Image* golden, const std::string& goldenPath,
                               const std::string& failureDir) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::create_directories(failureDir, ignored);
  const std::string stem = fs::path(goldenPath).stem().string();
  const std::string actualPath = (fs::path(failureDir) / (stem + ".actual.png")).string();
  writePng(actualPath, actual);
  std::string text = "actual image written to " + actualPath;
  if (golden) {
    std::vector<Rgba8> diff(golden->pixels.size());
    for (size_t i = 0; i < diff.size(); ++i) {
      const Rgba8 g = golden->pixels[i];
      const bool same = g == actual.pixels()[i];
      // Matching pixels keep a quarter of their brightness, so 200 becomes 50. Alpha is forced to
      // 255 so that differences in transparent areas remain visible.
      diff[i] = same ? Rgba8{uint8_t(g.r / 4), uint8_t(g.g / 4), uint8_t(g.b / 4), 255} : Rgba8{255, 0, 0, 255};
    }
    const std::string diffPath = (fs::path(failureDir) / (stem + ".diff.png")).string();
    writePng(diffPath, golden->width, golden->height, diff);
    text += ", diff image to " + diffPath;
  }
  return text;
}

}  // namespace

ImageComparison compareWithGolden(const Framebuffer& actual, const std::string& goldenPath,
                                  const std::string& failureDir, bool update) {
  ImageComparison result;
  if (update) {
    result.matches = writePng(goldenPath, actual);
    if (!result.matches) result.message = "could not write golden " + goldenPath;
    return result;
  }
  const auto golden = readPng(goldenPath);
  if (!golden) {
    result.message = "golden " + goldenPath + " cannot be read; " + writeFailureImages(actual, nullptr, goldenPath, failureDir);
    return result;
  }
  // This has to come before the pixel loop, which indexes both images by the golden's pixel count.
  if (golden->width != actual.width() || golden->height != actual.height()) {
    result.message = "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                     " differs from golden " + std::to_string(golden->width) + "x" + std::to_string(golden->height) +
                     "; " + writeFailureImages(actual, nullptr, goldenPath, failureDir);
    return result;
  }
  for (size_t i = 0; i < golden->pixels.size(); ++i)
    if (golden->pixels[i] != actual.pixels()[i]) ++result.differingPixels;
  result.matches = result.differingPixels == 0;
  if (!result.matches)
    result.message = std::to_string(result.differingPixels) + " pixels differ from " + goldenPath + "; " +
                     writeFailureImages(actual, &*golden, goldenPath, failureDir);
  return result;
}

}  // namespace kiosa::raster
