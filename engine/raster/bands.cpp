#include "engine/raster/bands.h"

namespace kiosa::raster {

void clearInBands(WorkerPool& pool, Framebuffer& target, std::optional<Rgba8> color, std::optional<float> depth) {
  if (target.empty() || (!color && !depth)) return;
  struct Clear {
    Framebuffer& target;
    std::optional<Rgba8> color;
    std::optional<float> depth;
  } job{target, color, depth};
  // One captured pointer keeps the job inside std::function's small buffer: no allocation.
  pool.run(bandCount(target.height()), [&job](int band) {
    const PixelRect rows = bandRect(band, job.target.width(), job.target.height());
    if (job.color) job.target.clearRows(*job.color, rows.y0, rows.y1);
    if (job.depth) job.target.clearDepthRows(*job.depth, rows.y0, rows.y1);
  });
}

}  // namespace kiosa::raster
