#pragma once
// The framebuffer split into bands of rows, the unit both passes draw in on a worker pool. Work on
// a band touches only its rows and gives each pixel the same operations in the same order, so the
// pixels are the same for any number of threads.

#include <optional>

#include "engine/raster/framebuffer.h"
#include "engine/raster/triangle.h"
#include "engine/raster/worker_pool.h"

namespace kiosa::raster {

inline constexpr int kBandRows = 32;

inline int bandCount(int height) { return (height + kBandRows - 1) / kBandRows; }

/// The whole width of the target over the rows of `band`.
inline PixelRect bandRect(int band, int width, int height) {
  return {0, band * kBandRows, width, std::min(height, (band + 1) * kBandRows)};
}

/// Clears colour and/or depth, each band on the pool.
void clearInBands(WorkerPool& pool, Framebuffer& target, std::optional<Rgba8> color, std::optional<float> depth);

}  // namespace kiosa::raster
