#pragma once
// Exact comparison of a framebuffer with a golden PNG, for tests. On a mismatch the actual image
// and a diff image (differing pixels red over a dimmed copy of the golden) are written beside each
// other in `failureDir`, and the result says where.

#include <string>

#include "engine/raster/framebuffer.h"

namespace kiosa::raster {

struct ImageComparison {
  bool matches = false;
  size_t differingPixels = 0;
  std::string message;  // empty when the images match
};

/// Compares pixel values (not file bytes). With `update`, writes the golden instead and matches.
ImageComparison compareWithGolden(const Framebuffer& actual, const std::string& goldenPath,
                                  const std::string& failureDir, bool update = false);

}  // namespace kiosa::raster
