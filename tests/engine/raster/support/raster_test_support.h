/*
 * Lets raster tests check three kinds of result: what was logged, what a framebuffer looks like
 * and how many pixels have a colour. The log recorder registers itself when built and unregisters
 * when destroyed, so its scope decides which lines it sees. The golden check hands the comparison
 * to the image library and turns its verdict into a gtest result, with an environment variable
 * choosing whether goldens are rewritten.
 */
#pragma once
// Helpers shared by the rasteriser tests: log capture, golden comparison, small images.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/raster/framebuffer.h"
#include "engine/raster/image_compare.h"
#include "engine/raster/texture.h"

namespace kiosa::raster::testing {

/// Records every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    // The callback holds this object's address, which is why copying is deleted: a copy would
    // share the token, and its destructor would end the original's recording.
    token_ = Log::addListener([this](const LogRecord& r) { records_.push_back(r); });
  }
  ~LogCapture() { Log::removeListener(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& records() const { return records_; }
  size_t count(LogType type) const {
    size_t n = 0;
    for (const auto& r : records_) n += r.type == type;
    return n;
  }
  bool contains(LogType type, const std::string& fragment) const {
    for (const auto& r : records_)
      if (r.type == type && r.message.find(fragment) != std::string::npos) return true;
    return false;
  }

 private:
  LogListenerToken token_ = 0;
  std::vector<LogRecord> records_;
};

/// Compares with tests/engine/raster/golden/<name>.png; KIOSA_UPDATE_GOLDEN=1 rewrites the golden.
inline ::testing::AssertionResult matchesGolden(const Framebuffer& fb, const std::string& name) {
  const char* update = std::getenv("KIOSA_UPDATE_GOLDEN");
  // The null test comes first because a std::string cannot be built from null when the variable is
  // unset. Only the exact value "1" asks for an update.
  const ImageComparison c = compareWithGolden(fb, std::string(ZUN_RASTER_GOLDEN_DIR) + "/" + name + ".png",
                                              ZUN_RASTER_FAILURE_DIR, update && std::string(update) == "1");
  if (c.matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << c.message;
}

/// A checkerboard of `cell`-texel squares in two colours.
inline Texture checkerboard(int size, int cell, Rgba8 a, Rgba8 b) {
  Texture t(size, size);
  // Integer division gives each texel its square. With cell 2, texel (3, 0) is in square (1, 0),
  // whose odd sum gives b; texel (3, 2) is in square (1, 1), whose even sum gives a.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t.at(x, y) = ((x / cell + y / cell) % 2 == 0) ? a : b;
  return t;
}

inline size_t countPixels(const Framebuffer& fb, Rgba8 color) {
  size_t n = 0;
  for (const Rgba8& p : fb.pixels()) n += p == color;
  return n;
}

}  // namespace kiosa::raster::testing
